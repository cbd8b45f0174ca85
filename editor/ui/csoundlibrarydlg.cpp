/*
 * Shows prepared rows of texts in a list and hands back the selected row's number, leaving it to
 * the caller to match that number to a sound.
 */
#include "editor/ui/csoundlibrarydlg.h"

#include "editor/ui/coretexts.h"
#include "editor/ui/okcancelbuttons.h"
#include "editor/ui/soundlistview.h"

#include <QVBoxLayout>

namespace vox {

CSoundLibraryDlg::CSoundLibraryDlg(const QString &caption, const std::vector<TableColumn> &columns,
                                   const std::vector<std::vector<Text>> &rows, QWidget *parent)
    : QDialog(parent)
    , m_list(new SoundListView(columns, this))
{
    setWindowTitle(caption);
    m_list->setObjectName("pickerList");
    std::vector<QStringList> texts;
    for (const std::vector<Text> &row : rows)
        texts.push_back(CoreTexts(row));
    m_list->setRows(std::move(texts));
    m_list->setMinimumWidth(m_list->widthForColumns());
    // The row carried by the signal is dropped: a double click ends like OK, and pick() then reads
    // the selection for both.
    connect(m_list, &SoundListView::rowDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(MakeOkCancelButtons(this, [this] { accept(); }));
    resize(m_list->widthForColumns() + 24, 360);
}

std::optional<int> CSoundLibraryDlg::pick()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    const int row = m_list->selectedRow();
    // Accepted with nothing selected gives a negative row, which becomes the same empty result as
    // Cancel.
    return row < 0 ? std::nullopt : std::optional<int>(row);
}

} // namespace vox
