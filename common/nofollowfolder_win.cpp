#include "common/nofollowfolder.h"
#include "common/nofollowfoldersystem.h"

#include "common/pathtext.h"
#include "common/windowserror.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace vox {
namespace {

// A link on Windows is a reparse point: a symbolic link or a junction.
bool IsReparsePoint(DWORD attributes)
{
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

} // namespace

namespace nofollowfolder {

// The folder itself, not what a link there points to. Without FILE_SHARE_DELETE nobody can move,
// rename or delete it while it is open, so its path leads to it until it is closed.
int OpenFolder(const std::filesystem::path &folder, int &errorNumber, bool &isLink)
{
    HANDLE handle = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        errorNumber = ErrnoFromWindowsError(GetLastError());
        return -1;
    }
    BY_HANDLE_FILE_INFORMATION information {};
    GetFileInformationByHandle(handle, &information);
    isLink = IsReparsePoint(information.dwFileAttributes);
    errorNumber = isLink ? ELOOP : !(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? ENOTDIR : 0;
    const int descriptor = errorNumber == 0 ? _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY) : -1;
    if (descriptor < 0) {
        CloseHandle(handle);
        if (errorNumber == 0)
            errorNumber = EMFILE;
    }
    return descriptor;
}

void CloseFolder(int descriptor)
{
    ::_close(descriptor);
}

int RemoveEntry(int, const std::filesystem::path &folder, const std::string &name)
{
    const std::filesystem::path entry = folder / PathFromUtf8(name);
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return ENOENT;
    // A link to a folder goes as a link; the folder it points to and a real folder stay.
    const bool isFolder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (isFolder && !IsReparsePoint(attributes))
        return EISDIR;
    if ((isFolder ? RemoveDirectoryW(entry.c_str()) : DeleteFileW(entry.c_str())) ||
        GetLastError() == ERROR_FILE_NOT_FOUND)
        return 0;
    return ErrnoFromWindowsError(GetLastError());
}

} // namespace nofollowfolder

std::filesystem::path NoFollowFolder::anchoredPath() const
{
    return m_path; // held open without FILE_SHARE_DELETE: it stays where its path says
}

bool NoFollowFolder::IsLink(const std::filesystem::path &path)
{
    return IsReparsePoint(GetFileAttributesW(path.c_str()));
}

std::vector<std::string> NoFollowFolder::names() const
{
    std::vector<std::string> found;
    if (m_descriptor < 0)
        return found;
    WIN32_FIND_DATAW entry {};
    HANDLE listing = FindFirstFileW((m_path / L"*").c_str(), &entry);
    if (listing == INVALID_HANDLE_VALUE)
        return found;
    do {
        const std::string name = Utf8FromPath(std::filesystem::path(entry.cFileName));
        if (name != "." && name != "..")
            found.push_back(name);
    } while (FindNextFileW(listing, &entry));
    FindClose(listing);
    return found;
}

// Windows locks byte ranges of files, not folders: a run that cleans up never counts as alone
// here, so it removes only the temporary files of saves whose process is gone.
bool NoFollowFolder::tryLockAlone()
{
    return false;
}

void NoFollowFolder::lockShared()
{
}

void NoFollowFolder::unlock()
{
}

} // namespace vox
