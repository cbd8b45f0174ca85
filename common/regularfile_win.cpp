/*
 * Tells on Windows what a path or an open descriptor is, and opens small files as C run-time
 * descriptors over Windows handles. KindOfHandle does the classifying for both KindAt and
 * Describe; Windows errors are turned into errno values so that callers see the same kind of
 * number as on POSIX.
 */
#include "common/regularfilesystem.h"

#include "common/windowserror.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vox::regularfile {
namespace {

// Others may go on reading, writing, renaming or deleting the file while a handle opened here
// exists.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

HANDLE HandleOf(int descriptor)
{
    return reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
}

DWORD AccessOf(SmallFileAccess access)
{
    return access == SmallFileAccess::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
}

} // namespace

FileKind KindOfHandle(void *handle, std::uint64_t &names)
{
    names = 0;
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK: {
        BY_HANDLE_FILE_INFORMATION information {};
        if (!GetFileInformationByHandle(handle, &information))
            return FileKind::Other;
        names = information.nNumberOfLinks;
        // Tested before the folder attribute, because a link to a folder carries both and must
        // count as a link.
        if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
            return FileKind::Link;
        if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            return FileKind::Folder;
        return FileKind::Regular;
    }
    case FILE_TYPE_CHAR: return FileKind::Device;
    case FILE_TYPE_PIPE: return FileKind::Fifo;
    default: return FileKind::Other;
    }
}

// The attributes tell a link and a folder; a name such as NUL or COM1 is a device in every
// folder, which only an open handle tells. Opening it asks for no access, so it does nothing.
FileKind KindAt(const std::filesystem::path &path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return FileKind::Link;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return FileKind::Folder;
    // FILE_FLAG_BACKUP_SEMANTICS is what lets CreateFileW open a folder at all.
    HANDLE handle = CreateFileW(path.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING,
                                FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // Attributes that could be read prove that something is there, so a refused open then counts
    // as a regular file and not as missing.
    if (handle == INVALID_HANDLE_VALUE)
        return attributes == INVALID_FILE_ATTRIBUTES ? FileKind::Missing : FileKind::Regular;
    std::uint64_t names = 0;
    const FileKind kind = KindOfHandle(handle, names);
    CloseHandle(handle);
    return kind;
}

int OpenNoFollow(const std::filesystem::path &path, SmallFileAccess access, int &errorNumber)
{
    // OPEN_ALWAYS makes an empty file when there is none and keeps the contents of one that
    // exists.
    const DWORD creation = access == SmallFileAccess::ReadWriteCreate ? OPEN_ALWAYS : OPEN_EXISTING;
    HANDLE handle = CreateFileW(path.c_str(), AccessOf(access), kShareAll, nullptr, creation,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errorNumber = ErrnoFromWindowsError(GetLastError());
        return -1;
    }
    const int flags = (access == SmallFileAccess::Read ? _O_RDONLY : _O_RDWR) | _O_BINARY;
    // On success the descriptor owns the handle, and closing the descriptor closes both; on
    // failure the handle is still ours to close.
    const int descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), flags);
    if (descriptor < 0) {
        errorNumber = EMFILE;
        CloseHandle(handle);
    }
    return descriptor;
}

bool Describe(int descriptor, FileKind &kind, std::uint64_t &names)
{
    kind = KindOfHandle(HandleOf(descriptor), names);
    // Other on a disk file means its information could not be read, which is a failure; Other for
    // a handle of another type is a valid answer.
    return kind != FileKind::Other || GetFileType(HandleOf(descriptor)) != FILE_TYPE_DISK;
}

void CloseFile(int descriptor)
{
    ::_close(descriptor);
}

} // namespace vox::regularfile
