#include "common/inputfile.h"

#include "common/pathtext.h"
#include "common/windowserror.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vox {
namespace {

// Why the thing at `path` is refused, or an empty text for a plain file. A link (a reparse point) counts as
// what it points to, as on Linux.
Text KindRefusal(HANDLE handle)
{
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION information {};
        if (GetFileInformationByHandle(handle, &information) &&
            (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            return VOX_TEXT("CoreTexts", "it is a folder, not a file");
        return {};
    }
    case FILE_TYPE_PIPE:
        return VOX_TEXT("CoreTexts", "it is a pipe, which is not a regular file");
    case FILE_TYPE_CHAR:
        return VOX_TEXT("CoreTexts", "it is a device, which is not a regular file");
    default:
        return VOX_TEXT("CoreTexts", "it is not a regular file");
    }
}

Text ErrorReason(unsigned long code)
{
    return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? VOX_TEXT("CoreTexts", "not found") : WindowsErrorText(code);
}

Text ReadError(const std::filesystem::path &path, const Text &reason)
{
    //: %1 is a file, %2 the system's reason
    return VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg(Utf8FromPath(path)).arg(reason);
}

// Opens for reading, sharing the file with writers as Linux does; a folder opens too, to be named.
HANDLE OpenForReading(const std::filesystem::path &path)
{
    return CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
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
    HANDLE handle = OpenForReading(path);
    if (handle == INVALID_HANDLE_VALUE)
        return fail(ErrorReason(GetLastError()));
    const Text refusal = KindRefusal(handle);
    LARGE_INTEGER size {};
    if (!refusal.empty() || !GetFileSizeEx(handle, &size)) {
        const unsigned long code = GetLastError();
        CloseHandle(handle);
        return fail(refusal.empty() ? ErrorReason(code) : refusal);
    }
    m_descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY | _O_BINARY);
    if (m_descriptor < 0) {
        CloseHandle(handle);
        return fail(Text::verbatim(std::strerror(errno)));
    }
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    return true;
}

void InputFile::close()
{
    if (m_descriptor >= 0)
        ::_close(m_descriptor); // closes the handle too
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
        const auto chunk = static_cast<unsigned>(std::min<std::size_t>(count - got, INT_MAX));
        const int part = ::_read(m_descriptor, bytes + got, chunk);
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
    if (::_lseeki64(m_descriptor, static_cast<__int64>(offset), SEEK_SET) < 0)
        return fail(Text::verbatim(std::strerror(errno)));
    return true;
}

bool InputFile::Check(const std::filesystem::path &path, Text &error, bool refuseEmpty)
{
    HANDLE handle = OpenForReading(path);
    Text reason;
    LARGE_INTEGER size {};
    if (handle == INVALID_HANDLE_VALUE) {
        reason = ErrorReason(GetLastError());
    } else {
        reason = KindRefusal(handle);
        if (reason.empty() && refuseEmpty && GetFileSizeEx(handle, &size) && size.QuadPart == 0)
            reason = VOX_TEXT("CoreTexts", "it is empty");
        CloseHandle(handle);
    }
    if (reason.empty())
        return true;
    error = ReadError(path, reason);
    return false;
}

} // namespace vox
