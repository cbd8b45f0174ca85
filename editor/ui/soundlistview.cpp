#include "editor/ui/soundlistview.h"

#include "editor/ui/soundlistmodel.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

namespace vox {
namespace {

void enableAll(QMenu *menu, bool enabled)
{
    for (QAction *action : menu->actions()) {
        action->setEnabled(enabled);
        if (action->menu())
            enableAll(action->menu(), enabled);
    }
}

} // namespace

double FontScale(const QWidget *widget)
{
    constexpr double kReferenceCharWidth = 6.0;
    return std::max(1.0, widget->fontMetrics().averageCharWidth() / kReferenceCharWidth);
}

SoundListView::SoundListView(const std::vector<TableColumn> &columns, QWidget *parent)
    : QTableView(parent)
{
    QStringList titles;
    for (const TableColumn &column : columns)
        titles << QString::fromStdString(column.title);
    m_model = new SoundListModel(titles, this);
    setModel(m_model);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each column is at least as wide as its title, whatever the font.
    const double scale = FontScale(this);
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        const int width = static_cast<int>(columns[static_cast<std::size_t>(i)].width * scale);
        setColumnWidth(i, std::max(width, header.horizontalAdvance(titles[i]) + 12));
    }
}

int SoundListView::widthForColumns() const
{
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < m_model->columnCount(); ++i)
        width += columnWidth(i);
    return width;
}

void SoundListView::setRows(std::vector<QStringList> rows)
{
    const int scrolled = verticalScrollBar()->value();
    m_model->setRows(std::move(rows));
    verticalScrollBar()->setValue(scrolled);
}

int SoundListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void SoundListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_contextMenu)
        return;
    enableAll(m_contextMenu, m_contextMenuAllowed);
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    m_contextMenu->popup(at);
}

} // namespace vox
