#include "editor/project/projectcommands.h"

#include "editor/project/programtexts.h"
#include "editor/project/projectlocation.h"
#include "editor/project/projectfile.h"

#include <filesystem>
#include <system_error>

namespace vox {
namespace {

constexpr const char *kProjectFilter = "Project Files(*.vxproj)|*.vxproj||";
constexpr const char *kProjectExtension = "vxproj";

std::string fileNameOf(const std::string &path)
{
    return std::filesystem::path(path).filename().string();
}

} // namespace

ProjectCommands::ProjectCommands(Workspace &workspace, UserPort &port)
    : m_workspace(workspace)
    , m_port(port)
{
}

bool ProjectCommands::writeProjectFile(const ProjectContent &content, const std::string &path)
{
    std::string error;
    if (ProjectFile::Write(content, path, error))
        return true;
    m_port.showMessage(kProgramTitle, "The project file could not be written: " + path + "\n" + error,
                       MessageIcon::Error);
    return false;
}

bool ProjectCommands::SaveProject()
{
    return !m_workspace.projectOpen
           || writeProjectFile(ProjectFile::ContentOf(m_workspace), m_workspace.projectFilePath);
}

// The no-project state: nothing left that a later save could write over a project file.
void ProjectCommands::leaveProject()
{
    m_workspace.windowCaption = kProgramTitle;
    m_workspace.projectOpen = false;
    m_workspace.editingEnabled = false;
    m_workspace.projectFilePath.clear();
    m_workspace.soundFolderPath.clear();
    m_workspace.ClearProjectLists();
}

bool ProjectCommands::NewProject()
{
    if (!SaveProject())
        return false;
    const std::optional<std::string> chosen = m_port.chooseFileToSave(kProjectFilter, kProjectExtension);
    if (!chosen)
        return false;

    const std::filesystem::path projectFolder = *chosen;
    const std::string fileName = projectFolder.filename().string();
    const std::string projectFile = (projectFolder / fileName).string();
    const std::string soundFolder = projectFile + ".sound";
    // A folder that exists already is fine. Missing parent folders are made too, so a typed
    // path works as well as a dialog's choice. A folder that cannot be made is reported for
    // its own reason (a read-only disk), not as the project file it then cannot hold.
    std::error_code error;
    std::filesystem::create_directories(projectFolder, error);
    if (!error)
        std::filesystem::create_directory(soundFolder, error);
    if (error) {
        m_port.showMessage(kProgramTitle, "The project folder could not be made: " + projectFolder.string() + "\n" +
                                              error.message(),
                           MessageIcon::Error);
        return false;
    }

    // The new file is written before the workspace changes, so a failure leaves the previous
    // project open as it was and never pairs an emptied workspace with its file.
    Workspace fresh;
    fresh.options = COptions::NewProject(m_workspace.options.backgroundMusic);
    if (!writeProjectFile(ProjectFile::ContentOf(fresh), projectFile))
        return false;

    m_workspace.windowCaption = fileName + kCaptionSuffix;
    m_workspace.projectOpen = true;
    m_workspace.editingEnabled = true;
    m_workspace.ClearProjectLists();
    m_workspace.ResetRecordsForNew();
    m_workspace.currentEquation = 0;
    m_workspace.projectFilePath = projectFile;
    m_workspace.soundFolderPath = soundFolder;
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
    ProjectContent content;
    std::string error;
    const bool read = ProjectFile::Read(path, content, error);

    m_workspace.ResetRecordsBeforeOpen();
    m_workspace.currentEquation = 0;
    if (!read) {
        leaveProject();
        m_port.showMessage(kProgramTitle, "The project file could not be read: " + path + "\n" + error,
                           MessageIcon::Error);
        return false;
    }

    m_workspace.windowCaption = fileNameOf(path) + kCaptionSuffix;
    m_workspace.projectOpen = true;
    m_workspace.editingEnabled = true;
    m_workspace.projectFilePath = path;
    m_workspace.soundFolderPath = path + ".sound";
    m_workspace.keys = content.keys;
    m_workspace.keyEquations = content.keyEquations;
    m_workspace.options = content.options;
    m_workspace.soundLibrary = std::move(content.soundLibrary);
    m_workspace.equations = std::move(content.equations);
    m_workspace.backgroundMusicList = std::move(content.backgroundMusicList);

    RebaseSoundPaths(m_workspace.soundLibrary, m_workspace.soundFolderPath);
    for (CSoundList &playlist : m_workspace.equations)
        RebaseSoundPaths(playlist, m_workspace.soundFolderPath);
    RebaseSoundPaths(m_workspace.backgroundMusicList, m_workspace.soundFolderPath);
    return true;
}

bool ProjectCommands::Save()
{
    return SaveProject();
}

bool ProjectCommands::SaveAsProject()
{
    if (!m_workspace.projectOpen)
        return false;
    const std::optional<std::string> chosen = m_port.chooseFileToSave(kProjectFilter, kProjectExtension);
    return chosen && writeProjectFile(ProjectFile::ContentOf(m_workspace), *chosen);
}

bool ProjectCommands::CloseProject()
{
    if (!m_workspace.projectOpen)
        return false;
    // A project that cannot be saved stays open, so nothing is lost.
    if (!SaveProject())
        return false;
    leaveProject();
    m_port.showMessage(kProgramTitle, "Close Project", MessageIcon::None);
    return true;
}

bool ProjectCommands::Exit()
{
    return SaveProject();
}

} // namespace vox
