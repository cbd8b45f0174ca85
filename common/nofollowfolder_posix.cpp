#include "common/nofollowfolder.h"
#include "common/nofollowfoldersystem.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {
namespace nofollowfolder {

int OpenFolder(const std::filesystem::path &folder, int &errorNumber, bool &isLink)
{
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0)
        return descriptor;
    errorNumber = errno;
    isLink = (errorNumber == ELOOP || errorNumber == ENOTDIR) && NoFollowFolder::IsLink(folder);
    return -1;
}

void CloseFolder(int descriptor)
{
    ::close(descriptor);
}

int RemoveEntry(int descriptor, const std::filesystem::path &, const std::string &name)
{
    // Without AT_REMOVEDIR a folder is refused (EISDIR), and a link goes, not what it points to.
    return ::unlinkat(descriptor, name.c_str(), 0) == 0 ? 0 : errno;
}

} // namespace nofollowfolder

std::filesystem::path NoFollowFolder::anchoredPath() const
{
    if (m_descriptor < 0)
        return m_path;
    // Linux names every open descriptor under /proc/self/fd; a lookup below that name starts in
    // the open folder, whatever has become of its path.
    const std::filesystem::path anchored = "/proc/self/fd/" + std::to_string(m_descriptor);
    struct stat viaProc {}, held {};
    if (::stat(anchored.c_str(), &viaProc) == 0 && ::fstat(m_descriptor, &held) == 0 &&
        viaProc.st_dev == held.st_dev && viaProc.st_ino == held.st_ino)
        return anchored;
    return m_path;
}

bool NoFollowFolder::IsLink(const std::filesystem::path &path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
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
