#pragma once

#include "common/userport.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

namespace vox {

class SoundListView;

// The library picker "Sound Library": the library's rows with their six columns, OK and Cancel.
// OK or a double click on a row picks the first selected row; OK with no row selected, Cancel and
// the close box count as cancelled. Its list is a plain list, without a context menu or keys.
class CSoundLibraryDlg : public QDialog
{
    Q_OBJECT

public:
    CSoundLibraryDlg(const QString &caption, const std::vector<TableColumn> &columns,
                     const std::vector<std::vector<Text>> &rows, QWidget *parent = nullptr);

    std::optional<int> pick();
    SoundListView *list() const { return m_list; }

private:
    SoundListView *m_list;
};

} // namespace vox
