#pragma once

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QListWidget;

namespace vox {

// Picks one row of a list: OK or a double click ends with the selected row; OK with no row
// selected, Cancel and the close box count as cancelled.
class ListPickerDialog : public QDialog
{
    Q_OBJECT

public:
    ListPickerDialog(const QString &caption, const QStringList &rows, QWidget *parent = nullptr);

    std::optional<int> pick();
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

} // namespace vox
