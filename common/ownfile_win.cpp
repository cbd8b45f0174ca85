/*
 * Opens whatever stands at the path, link or folder included, and then decides from the handle
 * whether to keep it. HandleRefusal() makes that decision, and an empty text from it lets open()
 * store the handle in m_handle, which the other methods then use. The value -1 means closed, the
 * same value as INVALID_HANDLE_VALUE. isAt() opens a second handle of its own, because it has to
 * compare this file with what the path names now.
 */
#include "common/ownfile.h"

#include "common/inputfilesystem.h"
#include "common/windowserror.h"

#include <windows.h>

namespace vox {

namespace {

HANDLE HandleOf(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

// Why the open handle is refused: not a plain disk file, a link, or a file with a second name.
Text HandleRefusal(HANDLE handle)
{
    // The type is asked first, because the attributes and link count read below belong to disk
    // files.
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        return inputfile::KindRefusal(inputfile::Kind::Fifo);
    case FILE_TYPE_CHAR:
        return inputfile::KindRefusal(inputfile::Kind::Device);
    default:
        return inputfile::KindRefusal(inputfile::Kind::Other);
    }
    BY_HANDLE_FILE_INFORMATION information {};
    if (!GetFileInformationByHandle(handle, &information))
        return WindowsErrorText(GetLastError());
    // Tested before the folder attribute: a junction has both, and is to be reported as a link.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return ownfile::SymbolicLinkRefusal();
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return inputfile::KindRefusal(inputfile::Kind::Folder);
    if (information.nNumberOfLinks != 1)
        return ownfile::HardLinkRefusal();
    return {};
}

} // namespace

bool OwnFile::open(const std::filesystem::path &path, Mode mode, Text &reason, bool *missing)
{
    close();
    if (missing)
        *missing = false;
    // The link itself is opened, never what it points to; a pipe answers at once.
    const DWORD access = mode == Mode::Read ? GENERIC_READ : FILE_APPEND_DATA;
    // Without FILE_FLAG_BACKUP_SEMANTICS a folder could not be opened here and would give a bare
    // access error instead of its own refusal. FILE_SHARE_DELETE lets another process rename the
    // file while it is open, which isAt() can then notice.
    const HANDLE handle = CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, mode == Mode::Read ? OPEN_EXISTING : OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS,
                                      nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        // A missing folder above the file counts as missing too.
        if (missing)
            *missing = code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND;
        reason = WindowsErrorText(code);
        return false;
    }
    reason = HandleRefusal(handle);
    if (!reason.empty()) {
        CloseHandle(handle);
        return false;
    }
    m_handle = reinterpret_cast<std::intptr_t>(handle);
    return true;
}

void OwnFile::close()
{
    if (m_handle >= 0)
        CloseHandle(HandleOf(m_handle));
    m_handle = -1;
}

bool OwnFile::readAll(std::string &contents, Text &reason, std::size_t limit)
{
    contents.clear();
    char buffer[4096];
    for (;;) {
        DWORD part = 0;
        if (!ReadFile(HandleOf(m_handle), buffer, sizeof buffer, &part, nullptr)) {
            reason = WindowsErrorText(GetLastError());
            return false;
        }
        // A successful read of zero bytes marks the end of the file.
        if (part == 0)
            return true;
        if (contents.size() + part > limit) {
            reason = Text::verbatim("it is longer than " + std::to_string(limit) + " bytes");
            return false;
        }
        contents.append(buffer, part);
    }
}

bool OwnFile::append(std::string_view bytes)
{
    // Opened for appending only: each write lands whole at the end.
    DWORD written = 0;
    return WriteFile(HandleOf(m_handle), bytes.data(), DWORD(bytes.size()), &written, nullptr)
        && written == bytes.size();
}

std::uint64_t OwnFile::size() const
{
    LARGE_INTEGER length {};
    return m_handle >= 0 && GetFileSizeEx(HandleOf(m_handle), &length) ? std::uint64_t(length.QuadPart) : 0;
}

bool OwnFile::isAt(const std::filesystem::path &path) const
{
    BY_HANDLE_FILE_INFORMATION mine {}, named {};
    // Access 0 asks for attributes alone, so no right to read the contents is needed. The reparse
    // flag opens a link as itself, so it does not match the file it points to.
    const HANDLE other = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                     OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (other == INVALID_HANDLE_VALUE)
        return false;
    // Volume serial number and both halves of the file index identify the file. Both handles stay
    // open during the comparison, so neither index can pass to a new file meanwhile.
    const bool same = GetFileInformationByHandle(HandleOf(m_handle), &mine) && GetFileInformationByHandle(other, &named)
        && mine.dwVolumeSerialNumber == named.dwVolumeSerialNumber && mine.nFileIndexHigh == named.nFileIndexHigh
        && mine.nFileIndexLow == named.nFileIndexLow;
    CloseHandle(other);
    return same;
}

bool OwnFile::lock()
{
    // Windows enforces byte locks against other handles' reads and writes, so the one locked byte
    // sits at 0x7fffffff00000000, far beyond any small file's data. Without
    // LOCKFILE_FAIL_IMMEDIATELY the call waits for another holder.
    OVERLAPPED at {};
    at.OffsetHigh = 0x7fffffff;
    return LockFileEx(HandleOf(m_handle), LOCKFILE_EXCLUSIVE_LOCK, 0, 1, 0, &at) != 0;
}

void OwnFile::unlock()
{
    // The range must be exactly the one lock() took, or nothing is unlocked.
    OVERLAPPED at {};
    at.OffsetHigh = 0x7fffffff;
    UnlockFileEx(HandleOf(m_handle), 0, 1, 0, &at);
}

} // namespace vox
