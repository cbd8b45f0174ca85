#include "common/nofollowfolder.h"

#include "common/fileerrortext.h"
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

NoFollowFolder::~NoFollowFolder()
{
    if (m_descriptor >= 0)
        ::_close(m_descriptor);
}

bool NoFollowFolder::fail(const Text &text, int errorNumber)
{
    m_error = text;
    m_errorNumber = errorNumber;
    return false;
}

Text NoFollowFolder::LinkRefusal(const std::filesystem::path &folder)
{
    //: %1 is a folder of the project (the sound folder) that is a symbolic link to another folder
    return VOX_TEXT("CoreTexts", "The folder \"%1\" is a symbolic link: nothing is written or deleted through it.")
        .arg(Utf8FromPath(folder));
}

bool NoFollowFolder::IsLink(const std::filesystem::path &path)
{
    return IsReparsePoint(GetFileAttributesW(path.c_str()));
}

bool NoFollowFolder::open(const std::filesystem::path &folder)
{
    m_path = folder;
    m_error = {};
    m_errorNumber = 0;
    if (m_descriptor >= 0)
        ::_close(m_descriptor);
    m_descriptor = -1;
    // The folder itself, not what a link there points to; it stays open (and so in place) meanwhile.
    HANDLE handle = CreateFileW(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const int code = ErrnoFromWindowsError(GetLastError());
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot open the folder"), folder, code), code);
    }
    BY_HANDLE_FILE_INFORMATION information {};
    GetFileInformationByHandle(handle, &information);
    if (IsReparsePoint(information.dwFileAttributes)) {
        CloseHandle(handle);
        return fail(LinkRefusal(folder), ELOOP);
    }
    if (!(information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
        CloseHandle(handle);
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot open the folder"), folder, ENOTDIR), ENOTDIR);
    }
    m_descriptor = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_RDONLY);
    if (m_descriptor < 0) {
        CloseHandle(handle);
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot open the folder"), folder, EMFILE), EMFILE);
    }
    return true;
}

bool NoFollowFolder::remove(const std::string &name)
{
    if (m_descriptor < 0)
        return false;
    const std::filesystem::path entry = m_path / PathFromUtf8(name);
    if (name.empty() || name.find_first_of("/\\:") != std::string::npos || name == "." || name == "..")
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), entry, EINVAL), EINVAL);
    const DWORD attributes = GetFileAttributesW(entry.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true; // not there
    // A link to a folder goes as a link; the folder it points to and a real folder stay.
    const bool folder = attributes & FILE_ATTRIBUTE_DIRECTORY;
    if (folder && !IsReparsePoint(attributes))
        return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), entry, EISDIR), EISDIR);
    if ((folder ? RemoveDirectoryW(entry.c_str()) : DeleteFileW(entry.c_str())) ||
        GetLastError() == ERROR_FILE_NOT_FOUND)
        return true;
    const int code = ErrnoFromWindowsError(GetLastError());
    return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), entry, code), code);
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
