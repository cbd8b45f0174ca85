#include "common/inputfilesystem.h"
#include "common/regularfilesystem.h"

#include "common/windowserror.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vox::inputfile {
namespace {

// What an open handle is; opened through its links, it is what they point to, as on Linux.
Kind KindOf(HANDLE handle)
{
    std::uint64_t names = 0;
    return regularfile::KindOfHandle(handle, names);
}

Text ErrorReason(unsigned long code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? NotFoundText() : WindowsErrorText(code);
}

// Opens for reading, sharing the file with writers as Linux does; a folder opens too, to be named.
HANDLE OpenForReading(const std::filesystem::path &path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

// Why the open handle is refused (empty for a plain file), with its length.
Text HandleRefusal(HANDLE handle, std::uint64_t &size)
{
    const Text refusal = KindRefusal(KindOf(handle));
    if (!refusal.empty())
        return refusal;
    LARGE_INTEGER length {};
    if (!GetFileSizeEx(handle, &length))
        return ErrorReason(GetLastError());
    size = static_cast<std::uint64_t>(length.QuadPart);
    return {};
}

} // namespace

int OpenRegular(const std::filesystem::path &path, std::uint64_t &size, Text &reason)
{
    HANDLE handle = OpenForReading(path);
    if (handle == INVALID_HANDLE_VALUE) {
        reason = ErrorReason(GetLastError());
        return -1;
    }
    reason = HandleRefusal(handle, size);
    if (!reason.empty()) {
        CloseHandle(handle);
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (descriptor < 0) {
        reason = Text::verbatim(std::strerror(errno));
        CloseHandle(handle);
    }
    return descriptor;
}

void CloseFile(int descriptor)
{
    ::_close(descriptor); // closes the handle too
}

long long ReadPart(int descriptor, void *buffer, std::size_t count)
{
    return ::_read(descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(count, INT_MAX)));
}

bool SeekTo(int descriptor, std::uint64_t offset)
{
    return ::_lseeki64(descriptor, static_cast<__int64>(offset), SEEK_SET) >= 0;
}

Text Refusal(const std::filesystem::path &path, std::uint64_t &size)
{
    HANDLE handle = OpenForReading(path);
    if (handle == INVALID_HANDLE_VALUE)
        return ErrorReason(GetLastError());
    const Text reason = HandleRefusal(handle, size);
    CloseHandle(handle);
    return reason;
}

} // namespace vox::inputfile
