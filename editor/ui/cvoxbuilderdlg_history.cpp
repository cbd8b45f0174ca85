// The main window's Edit menu (Undo, Redo), its recent projects and its short reports in the
// status bar: what the window adds around the commands it runs.

#include "editor/ui/cvoxbuilderdlg.h"

#include "editor/project/programtexts.h"
#include "editor/project/projectlocation.h"
#include "editor/ui/editmenu.h"
#include "editor/ui/recentprojectsmenu.h"
#include "editor/ui/soundlistview.h"

#include <QAction>
#include <QMenuBar>
#include <QProgressBar>
#include <QStatusBar>

#include <filesystem>

namespace vox {
namespace {

constexpr int kDoneMessageMs = 5000;

// A menu item's text without its "&" and its shortcut.
QString itemWords(const QAction *action)
{
    return action ? action->text().section('\t', 0, 0).remove('&') : QString();
}

} // namespace

// Edit after File; Recent Projects in File above Exit.
void CVoxBuilderDlg::buildHistoryMenus()
{
    const QList<QAction *> menus = menuBar()->actions();
    m_editMenu = new EditMenu(this);
    menuBar()->insertMenu(menus.size() > 1 ? menus.at(1) : nullptr, m_editMenu);
    connect(m_editMenu, &EditMenu::undoChosen, this, &CVoxBuilderDlg::undo);
    connect(m_editMenu, &EditMenu::redoChosen, this, &CVoxBuilderDlg::redo);

    m_recentMenu = new RecentProjectsMenu(m_services.settings, this);
    QMenu *file = menus.front()->menu();
    const QList<QAction *> items = file->actions();
    const auto exit = std::find(items.begin(), items.end(), action(CommandId::Exit));
    QAction *before = exit != items.begin() && exit != items.end() ? *(exit - 1) : nullptr; // Exit's separator
    file->insertMenu(before, m_recentMenu);
    file->insertSeparator(before);
    connect(m_recentMenu, &RecentProjectsMenu::projectChosen, this, &CVoxBuilderDlg::openRecentProject);
}

void CVoxBuilderDlg::recordChange(const std::vector<std::string> &namesAtRisk, const std::function<QString()> &change,
                                  bool movesCopies)
{
    m_session.Change(namesAtRisk, [&] { return change().toStdString(); }, movesCopies);
    updateUndoItems();
}

// A command of the command map that may change the project. Library Delete and Empty may remove
// sound copies (the session keeps them aside first); Load brings copies in.
void CVoxBuilderDlg::recordCommand(CommandId command)
{
    std::vector<std::string> atRisk;
    if (command == CommandId::LibraryDelete) {
        if (const CSound *sound = m_workspace.soundLibrary.entryAt(m_libraryView->selectedRow()))
            atRisk.push_back(sound->name);
    } else if (command == CommandId::LibraryEmpty) {
        for (const CSound &sound : m_workspace.soundLibrary)
            atRisk.push_back(sound.name);
    }
    const std::set<std::string> namesBefore = UndoHistory::LibraryNames(m_workspace);
    recordChange(
        atRisk,
        [&] {
            perform(command);
            return changeLabel(command, namesBefore);
        },
        MenuCommandOf(command) == CommandId::LibraryLoad);
}

// What Undo and Redo call the change a command made.
QString CVoxBuilderDlg::changeLabel(CommandId command, const std::set<std::string> &namesBefore) const
{
    const std::set<std::string> namesAfter = UndoHistory::LibraryNames(m_workspace);
    std::vector<std::string> added, removed;
    std::set_difference(namesAfter.begin(), namesAfter.end(), namesBefore.begin(), namesBefore.end(),
                        std::back_inserter(added));
    std::set_difference(namesBefore.begin(), namesBefore.end(), namesAfter.begin(), namesAfter.end(),
                        std::back_inserter(removed));
    switch (MenuCommandOf(command)) {
    case CommandId::LibraryLoad:
        return added.size() == 1 ? tr("Load %1").arg(QString::fromStdString(added.front()))
                                 : tr("Load %1 sounds").arg(added.size());
    case CommandId::LibraryDelete:
        return tr("Delete %1").arg(removed.empty() ? QString() : QString::fromStdString(removed.front()));
    case CommandId::LibraryEmpty: return tr("Empty Sound Library");
    case CommandId::LoadExternalBin: return tr("Load External BIN");
    case CommandId::PlaylistDelete: return tr("Delete Playlist Entry");
    case CommandId::PlaylistEmpty: return tr("Empty Playlist");
    case CommandId::PlaylistInsertSound:
    case CommandId::PlaylistInsertUserSilence: return tr("Insert into Playlist");
    default: break;
    }
    if (FixedSilenceOf(command))
        return tr("Insert into Playlist");
    if (ControlModeOf(command))
        return tr("Mode %1").arg(itemWords(action(command)));
    return itemWords(action(MenuCommandOf(command))); // Options, Key Setup, Equation Setup
}

void CVoxBuilderDlg::undo()
{
    stepHistory(m_editMenu->undoAction(), &EditorSession::Undo);
}

void CVoxBuilderDlg::redo()
{
    stepHistory(m_editMenu->redoAction(), &EditorSession::Redo);
}

// One step back or forward, when its menu item allows it. The session has told the user why a
// step could not be taken.
void CVoxBuilderDlg::stepHistory(const QAction *item, bool (EditorSession::*step)())
{
    if (!item->isEnabled())
        return;
    (m_session.*step)();
    // An undone trim shows the sound as it was.
    keepLibrarySelection([this] { redrawFromWorkspace(); });
}

// Undo and Redo change the project, so they wait while a compile reads the sound files and
// while nothing may be edited.
void CVoxBuilderDlg::updateUndoItems()
{
    if (m_editMenu)
        m_editMenu->showSteps(m_session.history(), AreContextMenusAllowed(commandState()));
}

void CVoxBuilderDlg::afterProjectCommand(const std::string &projectBefore)
{
    const std::string now = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    if (now == projectBefore)
        return;
    // The project was left (the session ended its history).
    resetProgress();
    if (!now.empty())
        m_recentMenu->add(now);
    updateUndoItems();
}

// Like Open: the open project is saved first. A project that is no longer there leaves the list.
void CVoxBuilderDlg::openRecentProject(const QString &projectFile)
{
    const std::string path = projectFile.toStdString();
    std::error_code error;
    if (!std::filesystem::exists(ProjectFileOf(path), error)) {
        m_recentMenu->remove(path);
        m_port.showMessage(kProgramTitle,
                           Text::verbatim(tr("The project %1 is no longer there. It was taken off the recent projects.")
                                              .arg(RecentProjectsMenu::shownPath(path))
                                              .toStdString()),
                           MessageIcon::Warning);
        return;
    }
    if (!IsCommandEnabled(CommandId::OpenProject, commandState()) || !m_session.commands().SaveProject())
        return;
    openProjectFile(path);
}

void CVoxBuilderDlg::showDone(const QString &text)
{
    statusBar()->showMessage(text, kDoneMessageMs);
}

void CVoxBuilderDlg::resetProgress()
{
    m_progressBar->setRange(0, 100); // a preview may have set another range
    m_progressBar->setValue(0);
}

} // namespace vox
