#include "editor/project/projectcommands.h"

#include "common/pathtext.h"
#include "common/savefile.h"
#include "editor/project/programtexts.h"
#include "editor/project/projectlocation.h"
#include "editor/project/projectfile.h"

#include <filesystem>
#include <system_error>

namespace vox {
namespace {

constexpr const char *kProjectFilter = VOX_TEXT_NOOP("CoreTexts", "Project Files(*.vxproj)") "|*.vxproj||";
constexpr const char *kProjectExtension = "vxproj";

std::string fileNameOf(const std::string &path)
{
    return Utf8FromPath(PathFromUtf8(path).filename());
}

Text readFailure(const std::string &path, const Text &error)
{
    //: %1 is the project file, %2 why it failed
    return VOX_TEXT("CoreTexts", "The project file could not be read: %1\n%2").arg(path).arg(error);
}

} // namespace

ProjectCommands::ProjectCommands(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
{
}

ProjectCommands::~ProjectCommands() = default;

bool ProjectCommands::HoldProjectLock(const std::string &projectFile, LockMode mode)
{
    m_heldLock.reset();
    auto lock = std::make_unique<ProjectLock>(PathFromUtf8(projectFile));
    if (!lock->lock(mode, m_lockWait)) {
        m_port.showMessage(kProgramTitle, lock->errorString(), MessageIcon::Error);
        return false;
    }
    m_heldLock = std::move(lock);
    return true;
}

// The lock vxtool holds already serves; otherwise `scoped` takes one for the caller's steps.
bool ProjectCommands::lockProject(const std::string &path, LockMode mode, std::unique_ptr<ProjectLock> &scoped,
                                  Text &failure, std::optional<std::chrono::milliseconds> wait)
{
    if (m_heldLock && m_heldLock->covers(PathFromUtf8(path), mode))
        return true;
    scoped = std::make_unique<ProjectLock>(PathFromUtf8(path));
    if (scoped->lock(mode, wait.value_or(m_lockWait)))
        return true;
    failure = scoped->errorString();
    scoped.reset();
    return false;
}

bool ProjectCommands::writeProjectFile(const ProjectContent &content, const std::string &path, Text &failure)
{
    std::unique_ptr<ProjectLock> lock;
    return lockProject(path, LockMode::Exclusive, lock, failure) && writeLocked(content, path, failure);
}

// The caller holds the project's lock.
bool ProjectCommands::writeLocked(const ProjectContent &content, const std::string &path, Text &failure)
{
    const std::vector<std::uint8_t> bytes = ProjectFile::Serialize(content);
    Text error;
    if (!SaveFile::writeWhole(PathFromUtf8(path), bytes, error)) {
        //: %1 is the project file, %2 why it failed
        failure = VOX_TEXT("CoreTexts", "The project file could not be written: %1\n%2").arg(path).arg(error);
        return false;
    }
    if (path == m_workspace.projectFilePath)
        rememberDisk(bytes);
    return true;
}

bool ProjectCommands::writeProjectFile(const ProjectContent &content, const std::string &path)
{
    Text failure;
    if (writeProjectFile(content, path, failure))
        return true;
    m_port.showMessage(kProgramTitle, failure, MessageIcon::Error);
    return false;
}

void ProjectCommands::rememberDisk(const std::vector<std::uint8_t> &bytes)
{
    m_overwriteAgreed.reset();
    m_diskStamp = FileStamp::Of(bytes, PathFromUtf8(m_workspace.projectFilePath));
}

bool ProjectCommands::HasOwnChanges() const
{
    return m_changes.hasChanges(m_workspace);
}

bool ProjectCommands::SaveProject()
{
    Text failure;
    const SaveOutcome outcome = saveOpenProject(failure);
    if (outcome == SaveOutcome::Failed)
        m_port.showMessage(kProgramTitle, failure, MessageIcon::Error);
    return outcome == SaveOutcome::Saved;
}

// Holds the lock from the look at the file to the end of the write, so no other program's change
// can slip in between; a question about another program's change is asked without the lock, and
// the file is looked at again afterwards.
ProjectCommands::SaveOutcome ProjectCommands::saveOpenProject(Text &failure)
{
    if (!m_workspace.projectOpen || (m_workspace.readOnly && !HasOwnChanges()))
        return SaveOutcome::Saved;
    const std::string &path = m_workspace.projectFilePath;
    for (;;) {
        std::unique_ptr<ProjectLock> lock;
        if (!lockProject(path, LockMode::Exclusive, lock, failure))
            return SaveOutcome::Failed;
        // A file that is gone or cannot be read holds nothing of another program's to lose.
        std::vector<std::uint8_t> onDisk;
        Text readError;
        if (m_diskStamp && readOwnFile(onDisk, readError)) {
            const FileStamp found = FileStamp::OfBytes(onDisk);
            const bool agreed = m_overwriteAgreed && found.sameBytes(*m_overwriteAgreed);
            if (!found.sameBytes(*m_diskStamp) && !agreed) {
                const std::optional<SaveOutcome> settled = settleOutsideChange(onDisk, lock);
                if (settled)
                    return *settled;
                continue; // Overwrite: look again, under the lock, before writing
            }
        }
        if (!writeLocked(ProjectFile::ContentOf(m_workspace), path, failure))
            return SaveOutcome::Failed;
        m_changes.markSaved(m_workspace);
        return SaveOutcome::Saved;
    }
}

bool ProjectCommands::readOwnFile(std::vector<std::uint8_t> &bytes, Text &error) const
{
    return ProjectFile::ReadBytes(PathFromUtf8(m_workspace.projectFilePath), bytes, error);
}

// Another program changed the file since it was read or written here. With no change of its own
// the workspace takes the file's content; otherwise the user chooses, while the lock is free for
// the other program. Nothing means: Overwrite was chosen, look again and write.
std::optional<ProjectCommands::SaveOutcome> ProjectCommands::settleOutsideChange(
    const std::vector<std::uint8_t> &bytesOnDisk, std::unique_ptr<ProjectLock> &lock)
{
    Text error;
    if (!HasOwnChanges() && reloadFrom(bytesOnDisk, error))
        return SaveOutcome::Saved;
    lock.reset();
    const std::optional<int> answer = m_port.chooseAction(
        kProgramTitle,
        VOX_TEXT("CoreTexts", "The project file was changed by another program. Overwrite it with this "
                              "window's project, or reload it from disk?"),
        {//: A button: write this window's project over the file another program changed
         VOX_TEXT("CoreTexts", "Overwrite"),
         //: A button: read the project file again, dropping this window's changes
         VOX_TEXT("CoreTexts", "Reload")});
    if (!answer)
        return SaveOutcome::Cancelled;
    if (*answer == 0) {
        m_overwriteAgreed = FileStamp::OfBytes(bytesOnDisk);
        return std::nullopt;
    }
    return Reload() ? SaveOutcome::Saved : SaveOutcome::Cancelled;
}

// A quick look at the file's attributes: only a file that may have changed is read.
bool ProjectCommands::mayHaveChangedOnDisk() const
{
    return m_workspace.projectOpen && m_diskStamp && !m_diskStamp->looksUnchanged(PathFromUtf8(m_workspace.projectFilePath));
}

bool ProjectCommands::FileChangedOnDisk() const
{
    if (!mayHaveChangedOnDisk())
        return false;
    std::vector<std::uint8_t> bytes;
    Text error;
    return readOwnFile(bytes, error) && !FileStamp::OfBytes(bytes).sameBytes(*m_diskStamp);
}

bool ProjectCommands::Reload()
{
    std::unique_ptr<ProjectLock> lock;
    std::vector<std::uint8_t> bytes;
    Text error;
    if (!m_workspace.projectOpen)
        return false;
    if (lockProject(m_workspace.projectFilePath, LockMode::Shared, lock, error) && readOwnFile(bytes, error) &&
        reloadFrom(bytes, error))
        return true;
    m_port.showMessage(kProgramTitle, readFailure(m_workspace.projectFilePath, error), MessageIcon::Error);
    return false;
}

bool ProjectCommands::KeepMine()
{
    Text failure;
    if (!m_workspace.projectOpen)
        return false;
    if (writeProjectFile(ProjectFile::ContentOf(m_workspace), m_workspace.projectFilePath, failure)) {
        m_changes.markSaved(m_workspace);
        return true;
    }
    m_port.showMessage(kProgramTitle, failure, MessageIcon::Error);
    return false;
}

bool ProjectCommands::LockExclusivelyNow(std::unique_ptr<ProjectLock> &scoped)
{
    Text failure;
    return m_workspace.projectOpen &&
           lockProject(m_workspace.projectFilePath, LockMode::Exclusive, scoped, failure, std::chrono::milliseconds(0));
}

// The workspace takes the content of the bytes just read from its own file, keeping the
// equation on show and whether editing is switched on.
bool ProjectCommands::reloadFrom(const std::vector<std::uint8_t> &bytes, Text &error)
{
    ProjectContent content;
    if (!ProjectFile::Parse(bytes, content, error))
        return false;
    const int equation = m_workspace.currentEquation;
    takeContent(m_workspace.projectFilePath, std::move(content));
    m_workspace.currentEquation = equation;
    rememberDisk(bytes);
    m_changes.markSaved(m_workspace);
    ++m_reloads;
    return true;
}

ProjectCommands::DiskCheck ProjectCommands::ReloadIfChangedOnDisk()
{
    if (!mayHaveChangedOnDisk())
        return DiskCheck::Unchanged;
    std::unique_ptr<ProjectLock> lock;
    Text failure;
    if (!lockProject(m_workspace.projectFilePath, LockMode::Shared, lock, failure, std::chrono::milliseconds(0)))
        return DiskCheck::Busy;
    std::vector<std::uint8_t> bytes;
    Text error;
    if (!readOwnFile(bytes, error))
        return DiskCheck::Unchanged; // a file gone or unreadable has nothing to take
    if (FileStamp::OfBytes(bytes).sameBytes(*m_diskStamp)) {
        rememberDisk(bytes); // touched, not changed
        return DiskCheck::Unchanged;
    }
    if (HasOwnChanges())
        return DiskCheck::KeptOwnChanges;
    return reloadFrom(bytes, error) ? DiskCheck::Reloaded : DiskCheck::Unchanged;
}

// The no-project state: nothing left that a later save could write over a project file.
void ProjectCommands::leaveProject()
{
    m_workspace.windowCaption = kProgramTitle;
    m_workspace.projectOpen = false;
    m_workspace.readOnly = false;
    m_workspace.editingEnabled = false;
    m_workspace.projectFilePath.clear();
    m_workspace.soundFolderPath.clear();
    m_workspace.ClearProjectLists();
    m_diskStamp.reset();
}

bool ProjectCommands::NewProject()
{
    if (!SaveProject())
        return false;
    const std::optional<std::string> chosen = m_port.chooseFileToSave(kProjectFilter, kProjectExtension);
    if (!chosen)
        return false;

    const std::filesystem::path projectFolder = PathFromUtf8(*chosen);
    const std::string fileName = Utf8FromPath(projectFolder.filename());
    const std::string projectFile = Utf8FromPath(projectFolder / PathFromUtf8(fileName));
    const std::string soundFolder = projectFile + ".sound";
    // A folder that exists already is fine. Missing parent folders are made too, so a typed
    // path works as well as a dialog's choice. A folder that cannot be made is reported for
    // its own reason (a read-only disk), not as the project file it then cannot hold.
    std::error_code error;
    std::filesystem::create_directories(projectFolder, error);
    if (!error)
        std::filesystem::create_directory(PathFromUtf8(soundFolder), error);
    if (error) {
        //: %1 is the project's folder, %2 why it failed
        m_port.showMessage(kProgramTitle,
                           VOX_TEXT("CoreTexts", "The project folder could not be made: %1\n%2")
                               .arg(Utf8FromPath(projectFolder))
                               .arg(error.message()),
                           MessageIcon::Error);
        return false;
    }

    // The new file is written before the workspace changes, so a failure leaves the previous
    // project open as it was and never pairs an emptied workspace with its file.
    Workspace fresh;
    fresh.options = COptions::NewProject(m_workspace.options.backgroundMusic);
    const ProjectContent content = ProjectFile::ContentOf(fresh);
    if (!writeProjectFile(content, projectFile))
        return false;

    m_workspace.windowCaption = ProjectCaption(fileName, false);
    m_workspace.projectOpen = true;
    m_workspace.readOnly = false;
    m_workspace.editingEnabled = true;
    m_workspace.ClearProjectLists();
    m_workspace.ResetRecordsForNew();
    m_workspace.currentEquation = 0;
    m_workspace.projectFilePath = projectFile;
    m_workspace.soundFolderPath = soundFolder;
    rememberDisk(ProjectFile::Serialize(content));
    m_changes.markSaved(m_workspace);
    return true;
}

bool ProjectCommands::OpenProject()
{
    if (!SaveProject())
        return false;
    const FileChoice choice = m_port.chooseFilesToOpen(kProjectFilter, false);
    if (!choice.isChosen())
        return false;
    return OpenProjectFile(ProjectFileOf(choice.paths.front()));
}

bool ProjectCommands::OpenProjectFile(const std::string &path)
{
    std::vector<std::uint8_t> bytes;
    ProjectContent content;
    Text error;
    std::unique_ptr<ProjectLock> lock;
    const bool read = lockProject(path, LockMode::Shared, lock, error) && ProjectFile::ReadBytes(PathFromUtf8(path), bytes, error)
                      && ProjectFile::Parse(bytes, content, error);

    m_workspace.ResetRecordsBeforeOpen();
    m_workspace.currentEquation = 0;
    if (!read) {
        leaveProject();
        m_port.showMessage(kProgramTitle, readFailure(path, error), MessageIcon::Error);
        return false;
    }
    takeContent(path, std::move(content));
    m_workspace.editingEnabled = true;
    rememberDisk(bytes);
    m_changes.markSaved(m_workspace);
    return true;
}

// The open project becomes the content read from `path`, with every path rebased into its
// sound folder. A file this program cannot write opens read-only.
void ProjectCommands::takeContent(const std::string &path, ProjectContent content)
{
    m_workspace.readOnly = !SaveFile::CanReplace(PathFromUtf8(path));
    m_workspace.windowCaption = ProjectCaption(fileNameOf(path), m_workspace.readOnly);
    m_workspace.projectOpen = true;
    m_workspace.projectFilePath = path;
    m_workspace.soundFolderPath = path + ".sound";
    ProjectFile::MoveContentInto(std::move(content), m_workspace);

    RebaseSoundPaths(m_workspace.soundLibrary, m_workspace.soundFolderPath);
    for (CSoundList &playlist : m_workspace.equations)
        RebaseSoundPaths(playlist, m_workspace.soundFolderPath);
    RebaseSoundPaths(m_workspace.backgroundMusicList, m_workspace.soundFolderPath);
}

bool ProjectCommands::Save()
{
    return SaveProject();
}

// A copy written over the project's own file is a save like any other, with its look at the
// file on disk.
bool ProjectCommands::SaveAsProject()
{
    if (!m_workspace.projectOpen)
        return false;
    const std::optional<std::string> chosen = m_port.chooseFileToSave(kProjectFilter, kProjectExtension);
    if (!chosen)
        return false;
    if (ProjectLock::LockFilePath(PathFromUtf8(*chosen)) == ProjectLock::LockFilePath(PathFromUtf8(m_workspace.projectFilePath)))
        return SaveProject();
    return writeProjectFile(ProjectFile::ContentOf(m_workspace), *chosen);
}

bool ProjectCommands::CloseProject()
{
    if (!m_workspace.projectOpen)
        return false;
    // A project that cannot be saved stays open, so nothing is lost, unless the user chooses to
    // close it without saving.
    Text failure;
    const SaveOutcome outcome = saveOpenProject(failure);
    if (outcome == SaveOutcome::Cancelled || (outcome == SaveOutcome::Failed && !closeWithoutSavingAsked(failure)))
        return false;
    leaveProject();
    m_port.showMessage(kProgramTitle, VOX_TEXT("CoreTexts", "Close Project"), MessageIcon::None);
    return true;
}

// A save that fails on the way out offers to close without saving, so a project that cannot be
// written never holds the window open; the user's Cancel keeps it open.
bool ProjectCommands::Exit()
{
    Text failure;
    switch (saveOpenProject(failure)) {
    case SaveOutcome::Saved: return true;
    case SaveOutcome::Cancelled: return false;
    case SaveOutcome::Failed: break;
    }
    return closeWithoutSavingAsked(failure);
}

bool ProjectCommands::closeWithoutSavingAsked(const Text &failure)
{
    //: %1 says why the project could not be saved
    const Text question = VOX_TEXT(
        "CoreTexts", "%1\n\nClose without saving? The changes since the project was last saved will be lost.");
    //: A button of the question asked when the project cannot be saved on closing
    const Text closeWithoutSaving = VOX_TEXT("CoreTexts", "Close without saving");
    return m_port.chooseAction(kProgramTitle, question.arg(failure), {closeWithoutSaving}) == 0;
}

} // namespace vox
