#include "common/inputfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {
namespace {

// Why a file of this kind is refused, or an empty text for a regular file.
Text KindRefusal(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return VOX_TEXT("CoreTexts", "it is a folder, not a file");
    if (S_ISFIFO(mode))
        return VOX_TEXT("CoreTexts", "it is a pipe, which is not a regular file");
    if (S_ISSOCK(mode))
        return VOX_TEXT("CoreTexts", "it is a socket, which is not a regular file");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return VOX_TEXT("CoreTexts", "it is a device, which is not a regular file");
    return VOX_TEXT("CoreTexts", "it is not a regular file");
}

Text ErrorReason(int code)
{
    return code == ENOENT ? VOX_TEXT("CoreTexts", "not found") : Text::verbatim(std::strerror(code));
}

Text ReadError(const std::filesystem::path &path, const Text &reason)
{
    //: %1 is a file, %2 the system's reason
    return VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg(path.string()).arg(reason);
}

} // namespace

InputFile::~InputFile()
{
    close();
}

bool InputFile::fail(const Text &reason)
{
    m_error = ReadError(m_path, reason);
    return false;
}

bool InputFile::open(const std::filesystem::path &path)
{
    close();
    m_path = path;
    m_error = {};
    // Not blocking, so that opening a pipe without a writer returns at once to be refused.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    struct stat status {};
    if (descriptor < 0) {
        const int code = errno;
        // A socket cannot be opened at all: name it for what it is.
        if (code == ENXIO && ::stat(path.c_str(), &status) == 0)
            return fail(KindRefusal(status.st_mode));
        return fail(ErrorReason(code));
    }
    const Text refusal = ::fstat(descriptor, &status) == 0 ? KindRefusal(status.st_mode) : ErrorReason(errno);
    if (!refusal.empty()) {
        ::close(descriptor);
        return fail(refusal);
    }
    // A regular file never blocks; from here on reads are plain reads.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    m_descriptor = descriptor;
    m_size = static_cast<std::uint64_t>(status.st_size);
    return true;
}

void InputFile::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_size = 0;
}

bool InputFile::read(void *buffer, std::size_t count, std::size_t &got)
{
    got = 0;
    if (m_descriptor < 0)
        return fail(VOX_TEXT("CoreTexts", "the file is not open"));
    auto *bytes = static_cast<char *>(buffer);
    while (got < count) {
        const ssize_t part = ::read(m_descriptor, bytes + got, count - got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0)
            return fail(Text::verbatim(std::strerror(errno)));
        if (part == 0)
            break;
        got += static_cast<std::size_t>(part);
    }
    return true;
}

bool InputFile::seek(std::uint64_t offset)
{
    if (m_descriptor < 0)
        return fail(VOX_TEXT("CoreTexts", "the file is not open"));
    if (::lseek(m_descriptor, static_cast<off_t>(offset), SEEK_SET) < 0)
        return fail(Text::verbatim(std::strerror(errno)));
    return true;
}

bool InputFile::Check(const std::filesystem::path &path, Text &error, bool refuseEmpty)
{
    struct stat status {};
    Text reason = ::stat(path.c_str(), &status) == 0 ? KindRefusal(status.st_mode) : ErrorReason(errno);
    if (reason.empty() && refuseEmpty && status.st_size == 0)
        reason = VOX_TEXT("CoreTexts", "it is empty");
    if (reason.empty())
        return true;
    error = ReadError(path, reason);
    return false;
}

} // namespace vox
