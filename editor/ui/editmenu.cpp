/*
 * Builds the Undo and Redo items and turns a choice into a signal, leaving the step itself to
 * whoever is connected.
 */
#include "editor/ui/editmenu.h"

#include "editor/session/undohistory.h"

#include <QAction>

namespace vox {

EditMenu::EditMenu(QWidget *parent)
    : QMenu(tr("&Edit"), parent)
    , m_undo(addAction(tr("&Undo")))
    , m_redo(addAction(tr("&Redo")))
{
    setObjectName("editMenu");
    m_undo->setObjectName("undo");
    m_redo->setObjectName("redo");
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Ctrl+Y, and Ctrl+Shift+Z as most editors have it.
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    connect(m_undo, &QAction::triggered, this, &EditMenu::undoChosen);
    connect(m_redo, &QAction::triggered, this, &EditMenu::redoChosen);
    // Both stay grey until showSteps() is first called with a history that has a step.
    m_undo->setEnabled(false);
    m_redo->setEnabled(false);
}

void EditMenu::showSteps(const UndoHistory &history, bool allowed)
{
    // A file name's "&" is shown as it is, not as an underlined letter.
    const QString undoLabel = QString::fromStdString(history.undoLabel()).replace('&', "&&");
    const QString redoLabel = QString::fromStdString(history.redoLabel()).replace('&', "&&");
    // With the label "Load bell" the item reads "Undo Load bell"; an empty label gives plain
    // "Undo".
    m_undo->setText(undoLabel.isEmpty() ? tr("&Undo") : tr("&Undo %1").arg(undoLabel));
    m_redo->setText(redoLabel.isEmpty() ? tr("&Redo") : tr("&Redo %1").arg(redoLabel));
    // A step can be named and still be grey, and a disabled action does not answer its shortcut
    // either.
    m_undo->setEnabled(allowed && history.canUndo());
    m_redo->setEnabled(allowed && history.canRedo());
}

} // namespace vox
