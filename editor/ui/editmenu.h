#pragma once

#include <QMenu>

#include <string>

class QAction;

namespace vox {

class UndoHistory;

// The Edit menu: Undo and Redo, each naming the change it undoes or redoes.
class EditMenu : public QMenu
{
    Q_OBJECT

public:
    explicit EditMenu(QWidget *parent = nullptr);

    QAction *undoAction() const { return m_undo; }
    QAction *redoAction() const { return m_redo; }
    // Names the next steps of `history`; both items are greyed while changes are not allowed.
    void showSteps(const UndoHistory &history, bool allowed);

signals:
    void undoChosen();
    void redoChosen();

private:
    QAction *m_undo;
    QAction *m_redo;
};

} // namespace vox
