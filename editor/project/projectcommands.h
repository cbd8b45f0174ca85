#pragma once

#include "common/filestamp.h"
#include "common/userport.h"
#include "editor/project/projectchanges.h"
#include "editor/project/projectfile.h"
#include "editor/project/projectlock.h"
#include "editor/project/workspace.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vox {

// The project commands New, Open, Save, Save As, Close and Exit. Each runs its steps against the
// workspace and talks to the user through the port; the window redraws from the workspace after.
// A command that stops on a failure has told the user why and answers false.
//
// Another program (vxtool, a second window) may change the project file while it is open here.
// Every read and write of a project file holds the project's lock, and the file's stamp is kept
// from the last read or write: a save that finds the file changed reads it again when this
// workspace has no change of its own, and asks whether to overwrite or reload when it has.
class ProjectCommands
{
public:
    ProjectCommands(Workspace &workspace, UserPort &port);
    ~ProjectCommands();

    bool NewProject();
    bool OpenProject();
    bool Save();
    bool SaveAsProject();
    bool CloseProject();
    // Answers whether the window may close: false when the open project could not be saved and
    // the user did not choose to close without saving.
    bool Exit();

    // Writes the open project to its own file; does nothing with no project open or with a
    // read-only project that has no change of its own.
    bool SaveProject();
    // The steps of Open after the file choice: used by Open and by vxtool.
    bool OpenProjectFile(const std::string &path);

    // vxtool holds the project's lock from before it reads the project until these commands
    // end, so that no other program changes the file between its read and its save.
    bool HoldProjectLock(const std::string &projectFile, LockMode mode);
    // How long a lock held by another program is waited for.
    void setLockWait(std::chrono::milliseconds wait) { m_lockWait = wait; }

    // Whether the open project differs from what its file held when last read or written here.
    bool HasOwnChanges() const;
    // Whether the project file now holds something else than it held when last read or written
    // here (another program's change).
    bool FileChangedOnDisk() const;
    // Takes the file's content, dropping the workspace's own changes. False (the user told why)
    // when it cannot be read.
    bool Reload();
    // Writes the workspace over another program's change without asking.
    bool KeepMine();
    // How many times the workspace took the file's content again (a reload); the owner of an
    // undo history clears it when this moves, since its steps no longer lead to the file's state.
    std::uint64_t reloadCount() const { return m_reloads; }
    // Takes the project's lock exclusively at once, for work on the project folder; false when
    // another program holds it.
    bool LockExclusivelyNow(std::unique_ptr<ProjectLock> &scoped);

    enum class DiskCheck {
        Unchanged,      // the file holds what was last read or written here
        Reloaded,       // another program changed it and the workspace now holds its content
        KeptOwnChanges, // it changed, but the workspace has changes of its own: the next save asks
        Busy,           // another program is changing it now: look again later
    };
    // The window's file watcher: a project file that another program changed is read again,
    // quietly, while the workspace has no change of its own.
    DiskCheck ReloadIfChangedOnDisk();

private:
    enum class SaveOutcome { Saved, Cancelled, Failed };

    bool writeProjectFile(const ProjectContent &content, const std::string &path);
    bool writeProjectFile(const ProjectContent &content, const std::string &path, Text &failure);
    bool writeLocked(const ProjectContent &content, const std::string &path, Text &failure);
    bool lockProject(const std::string &path, LockMode mode, std::unique_ptr<ProjectLock> &scoped,
                     Text &failure, std::optional<std::chrono::milliseconds> wait = std::nullopt);
    SaveOutcome saveOpenProject(Text &failure);
    std::optional<SaveOutcome> settleOutsideChange(const std::vector<std::uint8_t> &bytesOnDisk,
                                                   std::unique_ptr<ProjectLock> &lock);
    bool readOwnFile(std::vector<std::uint8_t> &bytes, Text &error) const;
    bool mayHaveChangedOnDisk() const;
    bool closeWithoutSavingAsked(const Text &failure);
    void takeContent(const std::string &path, ProjectContent content);
    bool reloadFrom(const std::vector<std::uint8_t> &bytes, Text &error);
    void rememberDisk(const std::vector<std::uint8_t> &bytes);
    void leaveProject();

    Workspace &m_workspace;
    UserPort &m_port;
    std::unique_ptr<ProjectLock> m_heldLock;    // vxtool's, for the whole command
    std::optional<FileStamp> m_diskStamp;       // the project file as last read or written here
    ProjectChanges m_changes;
    std::chrono::milliseconds m_lockWait = ProjectLock::kWait;
    std::uint64_t m_reloads = 0;
    std::optional<FileStamp> m_overwriteAgreed; // the outside change the user chose to write over
};

} // namespace vox
