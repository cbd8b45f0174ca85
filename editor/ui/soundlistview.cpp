/*
 * Turns a table view into a read-only list that reports what the user does through signals and
 * leaves the acting to their receivers. A left press records its row and position, and a later
 * move far enough away becomes dragStarted. Desktop drags are checked for local files on entering,
 * moving and dropping, and the paths are reported after the drop has returned. The contents live
 * in a SoundListModel that setRows refills.
 */
#include "editor/ui/soundlistview.h"

#include "editor/ui/coretexts.h"
#include "editor/ui/soundlistmodel.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace vox {
namespace {

// Forbidden, every item is greyed; allowed, each command item stays as the window set it, and a
// submenu is enabled while one of its items is.
void ShowAllowed(QMenu *menu, bool allowed)
{
    for (QAction *action : menu->actions()) {
        if (!action->menu()) {
            // Nothing here enables a command item again: once greyed, it stays so until it is
            // enabled from outside.
            if (!allowed)
                action->setEnabled(false);
            continue;
        }
        // The submenu goes first, because its own state is worked out from the items this call may
        // have just greyed.
        ShowAllowed(action->menu(), allowed);
        const QList<QAction *> items = action->menu()->actions();
        // Separators are left out since they normally count as enabled and would keep a submenu of
        // greyed commands open to the user.
        action->setEnabled(allowed && std::any_of(items.begin(), items.end(), [](const QAction *item) {
                               return !item->isSeparator() && item->isEnabled();
                           }));
    }
}

// The local files among dropped URLs.
std::vector<std::string> LocalFiles(const QMimeData *data)
{
    std::vector<std::string> paths;
    for (const QUrl &url : data->urls())
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    return paths;
}

std::optional<ListKey> ListKeyOf(int key)
{
    switch (key) {
    case Qt::Key_Delete: return ListKey::Delete;
    case Qt::Key_Space: return ListKey::Space;
    case Qt::Key_Escape: return ListKey::Escape;
    default: return std::nullopt;
    }
}

} // namespace

double FontScale(const QWidget *widget)
{
    constexpr double kReferenceCharWidth = 6.0;
    // An average character of 9 pixels gives 1.5; one of 5 pixels gives 1.0, as widths are never
    // scaled down.
    return std::max(1.0, widget->fontMetrics().averageCharWidth() / kReferenceCharWidth);
}

SoundListView::SoundListView(const std::vector<TableColumn> &columns, QWidget *parent)
    : QTableView(parent)
{
    QStringList titles;
    for (const TableColumn &column : columns)
        titles << CoreText(column.title);
    // The view is the model's parent and deletes it along with itself.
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
    // The last column takes the width the others leave.
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Each column is at least as wide as its title, whatever the font.
    const double scale = FontScale(this);
    const QFontMetrics header = horizontalHeader()->fontMetrics();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // With a scale of 1.5 a width of 100 becomes 150; a title 160 pixels wide raises that to
        // 172, including 12 pixels of room.
        const int width = static_cast<int>(columns[static_cast<std::size_t>(i)].width * scale);
        setColumnWidth(i, std::max(width, header.horizontalAdvance(titles[i]) + 12));
    }
    // Tab leaves the list for the window's next control, and the list with the focus is framed.
    setTabKeyNavigation(false);
    setStyleSheet("QTableView:focus { border: 2px solid palette(highlight); }");
    // Rows are dragged by the window itself; only files from the desktop come in as drops.
    setDragEnabled(false);
    setAcceptDrops(true);
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &index) { emit rowDoubleClicked(index.row()); });
}

void SoundListView::fitColumn(int column, const QStringList &samples)
{
    // Starting from the present width means a column can grow here but not shrink.
    int width = columnWidth(column);
    for (const QString &sample : samples)
        width = std::max(width, fontMetrics().horizontalAdvance(sample) + 12);
    setColumnWidth(column, width);
}

int SoundListView::widthForColumns() const
{
    // The scroll bar's width is counted even while it is hidden, so its appearing does not cover
    // part of the last column.
    int width = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    for (int i = 0; i < m_model->columnCount(); ++i)
        width += columnWidth(i);
    return width;
}

void SoundListView::setRows(std::vector<QStringList> rows)
{
    // A model reset drops the selection and can move the scroll bar. Only the scroll position is
    // put back, limited to the new range if the list got shorter; a caller that wants the
    // selection kept must restore it.
    const int scrolled = verticalScrollBar()->value();
    m_model->setRows(std::move(rows));
    verticalScrollBar()->setValue(scrolled);
}

int SoundListView::selectedRow() const
{
    const QModelIndexList rows = selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

int SoundListView::rowAtGlobal(const QPoint &global) const
{
    const QPoint at = viewport()->mapFromGlobal(global);
    // The viewport leaves out the header, so a point over the column titles gives -1 here. Below
    // the last row indexAt returns an invalid index, whose row is -1 too.
    if (!viewport()->rect().contains(at))
        return -1;
    return indexAt(at).row();
}

void SoundListView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_contextMenu)
        return;
    ShowAllowed(m_contextMenu, m_contextMenuAllowed);
    // Opened from the keyboard, the menu appears near the list's top left corner, as the pointer
    // may be anywhere.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(5, 5)) : event->globalPos();
    m_contextMenu->popup(at);
}

void SoundListView::mousePressEvent(QMouseEvent *event)
{
    // The base class handles the press first, so the selection is already up to date when the row
    // is recorded.
    QTableView::mousePressEvent(event);
    const bool left = event->button() == Qt::LeftButton;
    // Another button, or a press below the last row, records -1, and no drag can start from it.
    m_pressedRow = left ? indexAt(event->position().toPoint()).row() : -1;
    m_pressedAt = event->position().toPoint();
}

void SoundListView::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    // The distance is the sum of both directions: with a start distance of 10, moving 6 across and
    // 4 down is enough.
    if (m_pressedRow < 0 || !(event->buttons() & Qt::LeftButton)
        || (at - m_pressedAt).manhattanLength() < QApplication::startDragDistance()) {
        QTableView::mouseMoveEvent(event);
        return;
    }
    // From here on the window follows the pointer; the list forgets the press.
    const int row = m_pressedRow;
    // Cleared before the signal, so further moves with the button still down do not start a second
    // drag.
    m_pressedRow = -1;
    // Ends any selecting by dragging that the view began with the press.
    setState(NoState);
    emit dragStarted(row, event->globalPosition().toPoint());
}

void SoundListView::keyReleaseEvent(QKeyEvent *event)
{
    const std::optional<ListKey> key = ListKeyOf(event->key());
    // A held key can send repeated releases; only the real one is reported, and other keys keep
    // their usual handling.
    if (!key || event->isAutoRepeat()) {
        QTableView::keyReleaseEvent(event);
        return;
    }
    emit keyReleased(*key, event->modifiers() & Qt::ShiftModifier);
}

void SoundListView::dragEnterEvent(QDragEnterEvent *event)
{
    if (m_acceptsFileDrops && !LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SoundListView::dragMoveEvent(QDragMoveEvent *event)
{
    // The same test as on entering, since Qt asks again during the move and the base class would
    // go by the model, which takes no drops.
    if (m_acceptsFileDrops && !LocalFiles(event->mimeData()).empty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void SoundListView::dropEvent(QDropEvent *event)
{
    // The paths are copied out now because the event's data does not outlive the drop, while
    // filesDropped is emitted later from the event loop.
    const std::vector<std::string> paths = LocalFiles(event->mimeData());
    if (!m_acceptsFileDrops || paths.empty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Loading may ask and tell through dialogs: not inside the desktop's drop, which waits for us.
    QMetaObject::invokeMethod(this, [this, paths] { emit filesDropped(paths); }, Qt::QueuedConnection);
}

} // namespace vox
