#pragma once

#include "common/userport.h"

#include <QTableView>

#include <vector>

class QMenu;

namespace vox {

class SoundListModel;

// One of the main window's two report-style lists: grid lines, whole-row single selection, the
// given columns and widths, and a context menu whose items are all greyed while context menus
// are forbidden (no project open). The rows are rebuilt whole, keeping the scroll position.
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
    // The width the columns need, frame and scroll bar included.
    int widthForColumns() const;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    SoundListModel *m_model;
    QMenu *m_contextMenu = nullptr;
    bool m_contextMenuAllowed = false;
};

// How much wider than the reference font (8-point, 6 pixels per average character) the font in use
// is, so that fixed pixel widths keep their texts readable.
double FontScale(const QWidget *widget);

} // namespace vox
