#include "editor/session/editorsession.h"

#include "common/pathtext.h"
#include "editor/project/programtexts.h"
#include "editor/session/soundrecovery.h"

#include <system_error>

namespace vox {

EditorSession::EditorSession(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
    , m_commands(workspace, port)
{
}

EditorSession::~EditorSession()
{
    m_history.clear();
    m_held.detach();
    m_workspace.soundFolderAnchor.clear();
}

void EditorSession::checkpoint(const char *point) const
{
    if (m_checkpoint)
        m_checkpoint(point);
}

bool EditorSession::followAfter(bool done)
{
    followProject();
    return done;
}

bool EditorSession::NewProject()
{
    return followAfter(m_commands.NewProject());
}

bool EditorSession::OpenProject()
{
    return followAfter(m_commands.OpenProject());
}

bool EditorSession::OpenProjectFile(const std::string &path)
{
    return followAfter(m_commands.OpenProjectFile(path));
}

bool EditorSession::Save()
{
    if (m_workspace.projectOpen && m_workspace.readOnly) {
        //: %1 is the project file
        m_port.showMessage(kProgramTitle,
                           VOX_TEXT("CoreTexts", "The project file %1 cannot be written here (it is read-only). "
                                                 "Nothing was saved.")
                               .arg(m_workspace.projectFilePath),
                           MessageIcon::Warning);
        return false;
    }
    return followAfter(m_commands.Save());
}

bool EditorSession::SaveAsProject()
{
    return followAfter(m_commands.SaveAsProject());
}

bool EditorSession::CloseProject()
{
    return followAfter(m_commands.CloseProject());
}

bool EditorSession::Exit()
{
    return followAfter(m_commands.Exit());
}

EditorSession::DiskCheck EditorSession::CheckDisk()
{
    const DiskCheck check = m_commands.ReloadIfChangedOnDisk();
    followProject();
    return check;
}

bool EditorSession::Reload()
{
    return followAfter(m_commands.Reload());
}

bool EditorSession::KeepMine()
{
    return followAfter(m_commands.KeepMine());
}

LoadSoundsCommand::ArrivalNote EditorSession::arrivalNote()
{
    return [this](const std::string &name) { m_held.noteArrival(name); };
}

// After every project command and look at the disk: a project left or taken again from its file
// ends the history; a project newly open has its sound folder held and put right.
void EditorSession::followProject()
{
    const std::string now = m_workspace.projectOpen ? m_workspace.projectFilePath : std::string();
    const bool left = now != m_heldProject;
    const bool reloaded = m_commands.reloadCount() != m_seenReloads;
    m_seenReloads = m_commands.reloadCount();
    if (left || reloaded)
        m_history.clear();
    if (!left)
        return;
    m_held.detach();
    m_workspace.soundFolderAnchor.clear();
    m_soundFolder.reset();
    m_heldProject = now;
    if (!now.empty())
        holdSoundFolder();
}

// A sound folder that is a link, or missing, is not held: the commands refuse it for what it is.
void EditorSession::holdSoundFolder()
{
    auto folder = std::make_unique<NoFollowFolder>();
    if (!folder->open(PathFromUtf8(m_workspace.soundFolderPath)))
        return;
    m_workspace.soundFolderAnchor = Utf8FromPath(folder->anchoredPath());
    m_held.attach(folder->anchoredPath());
    m_soundFolder = std::move(folder);
    recoverSoundFolder();
}

// Only with the project to itself: another program at work on it may be mid-step.
void EditorSession::recoverSoundFolder()
{
    std::error_code error;
    const auto held = PathFromUtf8(m_workspace.soundFolderAnchor) / HeldCopies::kFolderName;
    if (m_workspace.readOnly || !std::filesystem::exists(std::filesystem::symlink_status(held, error)))
        return;
    std::unique_ptr<ProjectLock> lock;
    if (!m_commands.LockExclusivelyNow(lock) || m_commands.FileChangedOnDisk())
        return;
    const RecoveryReport report = RecoverSoundFolder(m_workspace);
    if (!report.isEmpty())
        m_port.showMessage(kProgramTitle, report.message(), MessageIcon::Information);
}

// Before a step that saves at once, or an Undo: another program's change not yet taken is
// settled first, as a save settles it. A reload means the command must not run on what the user
// saw before it.
bool EditorSession::settleOutsideChange()
{
    if (!m_commands.FileChangedOnDisk())
        return true;
    const std::uint64_t reloads = m_commands.reloadCount();
    const bool saved = m_commands.SaveProject();
    followProject();
    if (saved && m_commands.reloadCount() == reloads)
        return true;
    if (saved)
        m_port.showMessage(kProgramTitle,
                           VOX_TEXT("CoreTexts", "The project file was changed by another program and has been "
                                                 "reloaded, so the command was not carried out. The Undo history "
                                                 "starts again from here."),
                           MessageIcon::Information);
    return false;
}

bool EditorSession::Change(const std::vector<std::string> &namesAtRisk, const std::function<std::string()> &change,
                           bool movesCopies)
{
    movesCopies = movesCopies || !namesAtRisk.empty();
    if (movesCopies && !settleOutsideChange())
        return false;
    Text error;
    if (!m_history.begin(m_workspace, namesAtRisk, m_held, error)) {
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
        return false;
    }
    checkpoint("kept aside");
    const std::string label = change();
    const bool recorded = m_history.end(m_workspace, label);
    checkpoint("changed");
    if (!recorded || !m_history.lastStepMovedCopies())
        return true;
    // The file follows the sound folder at once, or the change is taken back.
    if (m_commands.SaveProject()) {
        checkpoint("saved");
        return followAfter(true);
    }
    if (!m_history.takeBackLast(m_workspace, m_held, error))
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
    return false;
}

bool EditorSession::Undo()
{
    return step(false);
}

bool EditorSession::Redo()
{
    return step(true);
}

bool EditorSession::step(bool forward)
{
    if (!(forward ? m_history.canRedo() : m_history.canUndo()) || !settleOutsideChange())
        return false;
    const bool movesCopies = m_history.nextMovesCopies(forward);
    Text error;
    const bool stepped = forward ? m_history.redo(m_workspace, m_held, error) : m_history.undo(m_workspace, m_held, error);
    if (!stepped) {
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
        return false;
    }
    checkpoint("changed");
    if (!movesCopies)
        return true;
    if (m_commands.SaveProject()) {
        checkpoint("saved");
        return followAfter(true);
    }
    // The save failed and said why: the step goes back where it was.
    const bool back = forward ? m_history.undo(m_workspace, m_held, error) : m_history.redo(m_workspace, m_held, error);
    if (!back)
        m_port.showMessage(kProgramTitle, error, MessageIcon::Error);
    return false;
}

} // namespace vox
