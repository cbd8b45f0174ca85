#pragma once

#include "common/nofollowfolder.h"
#include "common/userport.h"
#include "editor/audio/loadsoundscommand.h"
#include "editor/project/heldcopies.h"
#include "editor/project/projectcommands.h"
#include "editor/project/workspace.h"
#include "editor/session/undohistory.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vox {

// The one owner of an open project's state: the workspace, the project commands, the undo history,
// the project file's stamp on disk and the sound folder, held open while the project is. The
// window (and vxtool) call it and redraw; they never coordinate these by hand.
//
// The project file and its sound folder agree after every step: a change that removes, brings in
// or rewrites sound copies keeps the copies it puts at risk aside in the sound folder first (see
// HeldCopies) and saves the project file as part of the same step, taking the change back when the
// save fails. Opening a project puts right what a run that ended unexpectedly left half-done.
// Taking the file's state (a reload, asked for or quiet) is a barrier: the history is cleared, so
// Undo never writes over a change it did not record.
class EditorSession
{
public:
    EditorSession(Workspace &workspace, UserPort &port);
    ~EditorSession();
    EditorSession(const EditorSession &) = delete;
    EditorSession &operator=(const EditorSession &) = delete;

    bool NewProject();
    bool OpenProject();
    bool OpenProjectFile(const std::string &path);
    // A read-only project is not saved, and the user is told so.
    bool Save();
    bool SaveAsProject();
    bool CloseProject();
    bool Exit();

    // One change of the project, kept as a step of the history. `namesAtRisk`: the library sounds
    // whose copies it may remove or rewrite; `movesCopies`: whether it may change the sound folder
    // at all (a load brings copies in). `change` makes it and answers its label. False when the
    // change could not run or was taken back (the user has been told why).
    bool Change(const std::vector<std::string> &namesAtRisk, const std::function<std::string()> &change,
                bool movesCopies = false);
    bool Undo();
    bool Redo();

    // Another program's change of the project file.
    using DiskCheck = ProjectCommands::DiskCheck;
    DiskCheck CheckDisk();
    bool Reload();
    bool KeepMine();

    const UndoHistory &history() const { return m_history; }
    ProjectCommands &commands() { return m_commands; }
    // Notes each copy a load brings into the sound folder before it comes (LoadSoundsCommand).
    LoadSoundsCommand::ArrivalNote arrivalNote();

    // Called at each point of a step where a run may be interrupted ("kept aside", "changed",
    // "saved"), for the tests that stop a run there.
    void setCheckpoint(std::function<void(const char *)> checkpoint) { m_checkpoint = std::move(checkpoint); }

private:
    bool followAfter(bool done);
    void followProject();
    void holdSoundFolder();
    void recoverSoundFolder();
    bool settleOutsideChange();
    bool step(bool forward);
    void checkpoint(const char *point) const;

    Workspace &m_workspace;
    UserPort &m_port;
    ProjectCommands m_commands;
    // Declared in this order so that the history's copies go before the run's folder, and that
    // before the sound folder is let go.
    std::unique_ptr<NoFollowFolder> m_soundFolder;
    HeldCopies m_held;
    UndoHistory m_history;
    std::string m_heldProject;
    std::uint64_t m_seenReloads = 0;
    std::function<void(const char *)> m_checkpoint;
};

} // namespace vox
