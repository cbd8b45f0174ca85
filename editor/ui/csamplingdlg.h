#pragma once

#include <QDialog>

#include <optional>
#include <vector>

class QListWidget;
class QListWidgetItem;

namespace vox {

// "Choose Sampling Rate": one list with the offered rates and an empty line. A double click on a
// rate chooses it; a double click on the empty line, Enter, Escape and the close box cancel.
class CSamplingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSamplingDlg(const std::vector<int> &rates, QWidget *parent = nullptr);

    // Runs the dialog: the chosen rate, or nothing when cancelled.
    std::optional<int> chooseRate();
    int chosenRate() const { return m_chosenRate; }
    QListWidget *list() const { return m_list; }

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void lineDoubleClicked(QListWidgetItem *item);

    QListWidget *m_list;
    int m_chosenRate = 0;
};

} // namespace vox
