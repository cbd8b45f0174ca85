#pragma once

#include "common/userport.h"
#include "editor/session/commandmap.h"

#include <QTableView>

#include <vector>

class QMenu;

namespace vox {

class SoundListModel;

// One of the main window's two report-style lists (and the picker's list): grid lines, whole-row
// single selection, the given columns and widths, and a context menu whose items are all greyed
// while context menus are forbidden (no project open); allowed, each item is as its command
// allows (the window sets them). The rows are rebuilt whole, keeping the
// scroll position. The list reports what the window acts on: the start of a row drag, the
// Delete, Space and Escape keys on their release, double clicks on rows and files dropped from
// the desktop.
class SoundListView : public QTableView
{
    Q_OBJECT

public:
    // Column widths are pixels at the reference font, scaled to the font in use.
    SoundListView(const std::vector<TableColumn> &columns, QWidget *parent = nullptr);

    void setRows(std::vector<QStringList> rows);
    // The first selected row, or -1.
    int selectedRow() const;

    QMenu *contextMenu() const { return m_contextMenu; }
    void setContextMenu(QMenu *menu) { m_contextMenu = menu; }
    void setContextMenuAllowed(bool allowed) { m_contextMenuAllowed = allowed; }
    bool isContextMenuAllowed() const { return m_contextMenuAllowed; }
    // Whether sound files dragged from the desktop may be dropped here.
    void setAcceptsFileDrops(bool accepts) { m_acceptsFileDrops = accepts; }
    // Widens a column so that each of `samples` fits in it.
    void fitColumn(int column, const QStringList &samples);
    // The width the columns need, frame and scroll bar included.
    int widthForColumns() const;
    // The row under a point of the screen, or -1 when the point is over no row.
    int rowAtGlobal(const QPoint &global) const;

signals:
    // The user pressed the left button on `row` and moved the pointer: a drag begins.
    void dragStarted(int row, const QPoint &global);
    void keyReleased(vox::ListKey key, bool shift);
    void rowDoubleClicked(int row);
    void filesDropped(const std::vector<std::string> &paths);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    SoundListModel *m_model;
    QMenu *m_contextMenu = nullptr;
    bool m_contextMenuAllowed = false;
    bool m_acceptsFileDrops = false;
    int m_pressedRow = -1; // the row the left button went down on, until a drag starts
    QPoint m_pressedAt;
};

// How much wider than the reference font (8-point, 6 pixels per average character) the font in use
// is, so that fixed pixel widths keep their texts readable.
double FontScale(const QWidget *widget);

} // namespace vox
