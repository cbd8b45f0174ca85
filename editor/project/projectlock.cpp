#include "editor/project/projectlock.h"

#include "common/pathtext.h"

#include <cerrno>
#include <cstring>

namespace vox {
namespace {

bool CannotMakeFilesThere(int errorNumber)
{
    return errorNumber == EROFS || errorNumber == EACCES || errorNumber == EPERM || errorNumber == ENOENT;
}

} // namespace

ProjectLock::ProjectLock(const std::filesystem::path &projectFile)
    : m_projectFile(projectFile)
    , m_file(LockFilePath(projectFile))
{
}

// Beside the file the path leads to, so that two programs reaching one project through
// different links share one lock.
std::filesystem::path ProjectLock::LockFilePath(const std::filesystem::path &projectFile)
{
    std::error_code error;
    std::filesystem::path file = std::filesystem::weakly_canonical(projectFile, error);
    if (error)
        file = projectFile;
    file += ".lock";
    return file;
}

bool ProjectLock::lock(LockMode mode, std::chrono::milliseconds wait)
{
    m_error = {};
    m_unlockable = false;
    const std::string project = Utf8FromPath(m_projectFile);
    switch (m_file.acquire(mode, wait)) {
    case FileLock::Outcome::Acquired: return true;
    case FileLock::Outcome::Busy:
        if (m_file.holderProcess() > 0)
            //: %1 is the project file, %2 the program that holds it, %3 its process number
            m_error = VOX_TEXT("CoreTexts", "The project %1 is in use by %2 (process %3). Try again when it has finished.")
                          .arg(project)
                          .arg(m_file.holderProgram())
                          .arg(m_file.holderProcess());
        else
            //: %1 is the project file
            m_error = VOX_TEXT("CoreTexts", "The project %1 is in use by another program. Try again when it has finished.")
                          .arg(project);
        return false;
    case FileLock::Outcome::Unavailable:
        // Where no file can be made, no program can change the project either, and a save
        // fails with its own reason; anything else in the lock file's place is refused.
        if (CannotMakeFilesThere(m_file.errorNumber())) {
            m_unlockable = true;
            return true;
        }
        // A refusal of what stands there names the lock file and what it is.
        //: %1 is the project file, %2 the reason
        m_error = VOX_TEXT("CoreTexts", "The project file %1 cannot be locked: %2")
                      .arg(project)
                      .arg(m_file.errorNumber() ? Text::verbatim(std::strerror(m_file.errorNumber())) : m_file.errorString());
        return false;
    }
    return false;
}

bool ProjectLock::covers(const std::filesystem::path &projectFile, LockMode mode) const
{
    const bool strongEnough = m_unlockable || mode == LockMode::Shared || m_file.mode() == LockMode::Exclusive;
    return (m_file.held() || m_unlockable) && strongEnough && LockFilePath(projectFile) == m_file.path();
}

} // namespace vox
