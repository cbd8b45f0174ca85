#include "common/savefilesystem.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox::savefile {
namespace {

// Makes a rename in `folder` survive a power cut; a folder that cannot be synced is no error.
void SyncFolder(const std::filesystem::path &folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

std::filesystem::path FollowLinks(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

long CurrentProcess()
{
    return ::getpid();
}

bool ProcessGone(long process)
{
    return ::kill(static_cast<pid_t>(process), 0) != 0 && errno == ESRCH;
}

bool CanWriteFileAndFolder(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The permissions this program acts with, which are what the save will meet.
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0
           && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

int CreateTemporary(const std::filesystem::path &temporary, const std::filesystem::path &original)
{
    // A new file: never one that a link or a second name left in the temporary file's place
    // would share with a file elsewhere.
    ::unlink(temporary.c_str());
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (descriptor < 0)
        return -1;
    // The new file keeps the permissions of the file it replaces (not those of a link).
    struct stat old {};
    if (::lstat(original.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(descriptor, old.st_mode & 07777);
    return descriptor;
}

bool WriteAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        offset += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

void CloseFile(int descriptor)
{
    ::close(descriptor);
}

void RemoveFile(const std::filesystem::path &file)
{
    ::unlink(file.c_str());
}

int Replace(int descriptor, const std::filesystem::path &temporary, const std::filesystem::path &target, bool toDisk)
{
    // On the disk before it takes the old file's place, so a crash never leaves a file half there.
    if (toDisk && ::fsync(descriptor) != 0) {
        const int code = errno;
        ::close(descriptor);
        return code;
    }
    if (::close(descriptor) != 0 || ::rename(temporary.c_str(), target.c_str()) != 0)
        return errno;
    if (toDisk)
        SyncFolder(target.parent_path());
    return 0;
}

} // namespace vox::savefile
