#pragma once

#include <QComboBox>

namespace qb {

// A drop-down list that draws its items, and the chosen item in its field, centred
// horizontally and vertically (speech format and resolution lists). The selected item is
// drawn in the highlight colours, a disabled item in grey.
class C_CenterComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit C_CenterComboBox(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace qb
