#include "common/savefilesystem.h"

#include "common/windowserror.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <string>
#include <windows.h>

namespace vox::savefile {
namespace {

HANDLE HandleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

bool IsLink(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

int LastErrno()
{
    return ErrnoFromWindowsError(GetLastError());
}

} // namespace

// A link (a reparse point) is followed by the system itself: the final name of what it opens.
std::filesystem::path FollowLinks(std::filesystem::path path)
{
    if (!IsLink(path))
        return path;
    HANDLE handle = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return path; // a dangling link: replaced itself
    std::wstring name(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    if (length >= name.size()) {
        name.resize(length + 1);
        length = GetFinalPathNameByHandleW(handle, name.data(), static_cast<DWORD>(name.size()), FILE_NAME_NORMALIZED);
    }
    CloseHandle(handle);
    if (length == 0 || length >= name.size())
        return path;
    name.resize(length);
    return std::filesystem::path(name);
}

long CurrentProcess()
{
    return static_cast<long>(GetCurrentProcessId());
}

bool ProcessGone(long process)
{
    HANDLE handle = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (!handle)
        return GetLastError() == ERROR_INVALID_PARAMETER; // no such process
    const bool ended = WaitForSingleObject(handle, 0) == WAIT_OBJECT_0;
    CloseHandle(handle);
    return ended;
}

bool CanWriteFileAndFolder(const std::filesystem::path &file)
{
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    const DWORD attributes = GetFileAttributesW(file.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
        return false;
    // The rights this program has on the folder: it must be able to add a file there.
    HANDLE handle = CreateFileW(folder.c_str(), FILE_ADD_FILE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(handle);
    return true;
}

int CreateTemporary(const std::filesystem::path &temporary, const std::filesystem::path &original)
{
    // A new file, never one a link left in its place, with the marks of the file it replaces
    // (hidden, archive, not indexed); its permissions come from the folder, as the old file's did.
    DeleteFileW(temporary.c_str());
    const DWORD old = GetFileAttributesW(original.c_str());
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    const DWORD marks = old == INVALID_FILE_ATTRIBUTES || !(old & kKept) ? FILE_ATTRIBUTE_NORMAL : (old & kKept);
    HANDLE handle = CreateFileW(temporary.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                marks | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errno = LastErrno();
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
    if (descriptor < 0) {
        CloseHandle(handle);
        DeleteFileW(temporary.c_str());
        errno = EMFILE;
    }
    return descriptor;
}

bool WriteAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count)
{
    HANDLE handle = HandleOf(descriptor);
    while (count > 0) {
        OVERLAPPED at {};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD written = 0;
        const auto part = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        if (!WriteFile(handle, bytes, part, &written, &at) || written == 0) {
            errno = LastErrno();
            return false;
        }
        bytes += written;
        offset += written;
        count -= written;
    }
    return true;
}

void CloseFile(int descriptor)
{
    ::_close(descriptor);
}

void RemoveFile(const std::filesystem::path &file)
{
    DeleteFileW(file.c_str());
}

int Replace(int descriptor, const std::filesystem::path &temporary, const std::filesystem::path &target, bool toDisk)
{
    // On the disk before it takes the old file's place, so a crash never leaves a file half there.
    if (toDisk && !FlushFileBuffers(HandleOf(descriptor))) {
        const int code = LastErrno();
        ::_close(descriptor);
        return code;
    }
    if (::_close(descriptor) != 0)
        return errno;
    // A folder in the target's place stays, as rename() keeps it on Linux. The move replaces the
    // name, as rename() does: a link there is replaced, never what it points to. (ReplaceFileW
    // is not used: under Wine, which shows a Linux link as the file it points to, it deletes
    // that file outside the project.)
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return EISDIR;
    const DWORD flags = MOVEFILE_REPLACE_EXISTING | (toDisk ? MOVEFILE_WRITE_THROUGH : 0);
    return MoveFileExW(temporary.c_str(), target.c_str(), flags) ? 0 : LastErrno();
}

} // namespace vox::savefile
