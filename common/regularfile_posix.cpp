/*
 * Tells on POSIX systems what a path or an open descriptor is, and opens small files without
 * following a link. KindAt asks lstat about the path and Describe asks fstat about the open file;
 * both leave the mode to KindOfMode, so they name kinds alike.
 */
#include "common/regularfilesystem.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox::regularfile {
namespace {

int FlagsOf(SmallFileAccess access)
{
    switch (access) {
    case SmallFileAccess::Read: return O_RDONLY;
    case SmallFileAccess::ReadWrite: return O_RDWR;
    case SmallFileAccess::ReadWriteCreate: return O_RDWR | O_CREAT;
    }
    return O_RDONLY;
}

} // namespace

FileKind KindOfMode(unsigned mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISLNK(mode))
        return FileKind::Link;
    return FileKind::Other;
}

FileKind KindAt(const std::filesystem::path &path)
{
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 ? KindOfMode(status.st_mode) : FileKind::Missing;
}

// O_NONBLOCK: a FIFO opens at once (or fails) instead of waiting for its other end; a regular
// file ignores the flag.
int OpenNoFollow(const std::filesystem::path &path, SmallFileAccess access, int &errorNumber)
{
    // With O_NOFOLLOW the open itself fails on a symbolic link, so no link can slip in between a
    // check and the open.
    const int flags = FlagsOf(access) | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    // The mode counts only when O_CREAT makes the file, and the process's umask narrows it.
    const int descriptor = ::open(path.c_str(), flags, 0666);
    if (descriptor < 0)
        errorNumber = errno;
    return descriptor;
}

bool Describe(int descriptor, FileKind &kind, std::uint64_t &names)
{
    struct stat status {};
    // `kind` and `names` keep their old values on failure.
    if (::fstat(descriptor, &status) != 0)
        return false;
    kind = KindOfMode(status.st_mode);
    names = static_cast<std::uint64_t>(status.st_nlink);
    return true;
}

void CloseFile(int descriptor)
{
    ::close(descriptor);
}

} // namespace vox::regularfile
