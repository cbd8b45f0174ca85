/*
 * Makes the things other than plain files that a test puts at a path, and later checks that they
 * are still there. A maker answers "" for success or a reason built from errno. The check looks at
 * the node's type, and at the device number or emptiness where the type alone would not show a
 * change.
 */
#include "tests/support/specialfiles.h"

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace vox::test {
namespace {

std::string MakeSocket(const std::filesystem::path &path)
{
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Keeps room for the ending null that strcpy writes: with Linux's 108 bytes, a path of 107
    // fits and one of 108 is refused.
    if (path.native().size() >= sizeof address.sun_path)
        return "the socket's path is too long";
    std::strcpy(address.sun_path, path.c_str());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    // Saved before close, which may change errno.
    const int code = errno;
    if (socket >= 0)
        ::close(socket); // the socket's name stays in the folder
    return bound ? "" : std::string("bind: ") + std::strerror(code);
}

} // namespace

const char *NameOf(SpecialFile kind)
{
    switch (kind) {
    case SpecialFile::Device: return "device";
    case SpecialFile::Fifo: return "FIFO";
    case SpecialFile::Socket: return "socket";
    case SpecialFile::Folder: return "folder";
    }
    return "";
}

std::string MakeSpecialFile(const std::filesystem::path &path, SpecialFile kind)
{
    int made = 0;
    switch (kind) {
    case SpecialFile::Device: made = ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, 3)); break;
    case SpecialFile::Fifo: made = ::mkfifo(path.c_str(), 0666); break;
    case SpecialFile::Socket: return MakeSocket(path);
    case SpecialFile::Folder: made = ::mkdir(path.c_str(), 0777); break;
    }
    return made == 0 ? "" : std::string("cannot make a ") + NameOf(kind) + " node: " + std::strerror(errno);
}

bool IsStillSpecial(const std::filesystem::path &path, SpecialFile kind)
{
    struct stat status {};
    // lstat does not follow links, so a symbolic link to a device does not pass for the device.
    if (::lstat(path.c_str(), &status) != 0)
        return false;
    switch (kind) {
    case SpecialFile::Device: return S_ISCHR(status.st_mode) && status.st_rdev == ::makedev(1, 3);
    case SpecialFile::Fifo: return S_ISFIFO(status.st_mode);
    case SpecialFile::Socket: return S_ISSOCK(status.st_mode);
    // A folder that has gained an entry no longer counts as untouched.
    case SpecialFile::Folder: return S_ISDIR(status.st_mode) && std::filesystem::is_empty(path);
    }
    return false;
}

} // namespace vox::test
