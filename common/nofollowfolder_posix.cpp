#include "common/nofollowfolder.h"

#include "common/fileerrortext.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {

NoFollowFolder::~NoFollowFolder()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // the lock goes with it
}

bool NoFollowFolder::fail(const Text &text, int errorNumber)
{
    m_error = text;
    m_errorNumber = errorNumber;
    return false;
}

Text NoFollowFolder::LinkRefusal(const std::filesystem::path &folder)
{
    //: %1 is a folder of the project (the sound folder) that is a symbolic link to another folder
    return VOX_TEXT("CoreTexts", "The folder \"%1\" is a symbolic link: nothing is written or deleted through it.")
        .arg(folder.string());
}

bool NoFollowFolder::IsLink(const std::filesystem::path &path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

bool NoFollowFolder::open(const std::filesystem::path &folder)
{
    m_path = folder;
    m_error = {};
    m_errorNumber = 0;
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (m_descriptor >= 0)
        return true;
    const int code = errno;
    if ((code == ELOOP || code == ENOTDIR) && IsLink(folder))
        return fail(LinkRefusal(folder), ELOOP);
    return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot open the folder"), folder, code), code);
}

bool NoFollowFolder::remove(const std::string &name)
{
    if (m_descriptor < 0)
        return false;
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), m_path / name, EINVAL), EINVAL);
    // Without AT_REMOVEDIR a folder is refused (EISDIR), and a link goes, not what it points to.
    if (::unlinkat(m_descriptor, name.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    const int code = errno;
    return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), m_path / name, code), code);
}

std::vector<std::string> NoFollowFolder::names() const
{
    std::vector<std::string> found;
    const int copy = m_descriptor >= 0 ? ::dup(m_descriptor) : -1;
    if (copy < 0)
        return found;
    DIR *listing = ::fdopendir(copy);
    if (!listing) {
        ::close(copy);
        return found;
    }
    ::rewinddir(listing); // the copy shares its reading position with the folder's descriptor
    while (const dirent *entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            found.push_back(name);
    }
    ::closedir(listing);
    return found;
}

bool NoFollowFolder::tryLockAlone()
{
    return m_descriptor >= 0 && ::flock(m_descriptor, LOCK_EX | LOCK_NB) == 0;
}

void NoFollowFolder::lockShared()
{
    if (m_descriptor < 0)
        return;
    while (::flock(m_descriptor, LOCK_SH) != 0 && errno == EINTR) {
    }
}

void NoFollowFolder::unlock()
{
    if (m_descriptor >= 0)
        ::flock(m_descriptor, LOCK_UN);
}

} // namespace vox
