#include "common/inputfilesystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox::inputfile {

Kind KindOfMode(unsigned int mode)
{
    if (S_ISREG(mode))
        return Kind::Regular;
    if (S_ISDIR(mode))
        return Kind::Folder;
    if (S_ISFIFO(mode))
        return Kind::Pipe;
    if (S_ISSOCK(mode))
        return Kind::Socket;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return Kind::Device;
    return Kind::Other;
}

namespace {

Text ErrorReason(int code)
{
    return code == ENOENT ? NotFoundText() : Text::verbatim(std::strerror(code));
}

} // namespace

int OpenRegular(const std::filesystem::path &path, std::uint64_t &size, Text &reason)
{
    // Not blocking, so that opening a pipe without a writer returns at once to be refused.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {};
    if (descriptor < 0) {
        const int code = errno;
        // A socket cannot be opened at all: name it for what it is.
        reason = code == ENXIO && ::stat(path.c_str(), &status) == 0 ? KindRefusal(KindOfMode(status.st_mode))
                                                                      : ErrorReason(code);
        return -1;
    }
    reason = ::fstat(descriptor, &status) == 0 ? KindRefusal(KindOfMode(status.st_mode)) : ErrorReason(errno);
    if (!reason.empty()) {
        ::close(descriptor);
        return -1;
    }
    // A regular file never blocks; from here on reads are plain reads.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    size = static_cast<std::uint64_t>(status.st_size);
    return descriptor;
}

void CloseFile(int descriptor)
{
    ::close(descriptor);
}

long long ReadPart(int descriptor, void *buffer, std::size_t count)
{
    ssize_t part = 0;
    do {
        part = ::read(descriptor, buffer, count);
    } while (part < 0 && errno == EINTR);
    return part;
}

bool SeekTo(int descriptor, std::uint64_t offset)
{
    return ::lseek(descriptor, static_cast<off_t>(offset), SEEK_SET) >= 0;
}

Text Refusal(const std::filesystem::path &path, std::uint64_t &size)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0)
        return ErrorReason(errno);
    size = static_cast<std::uint64_t>(status.st_size);
    return KindRefusal(KindOfMode(status.st_mode));
}

} // namespace vox::inputfile
