/*
 * Keeps one folder open by descriptor and deletes entries in it by name, leaving the system calls
 * to the nofollowfolder functions. open() must succeed before remove() does anything, and failures
 * that carry a text go through fail(), which stores text and number for the caller to ask for.
 */
#include "common/nofollowfolder.h"

#include "common/fileerrortext.h"
#include "common/nofollowfoldersystem.h"
#include "common/pathtext.h"

#include <cerrno>

namespace vox {
namespace {

// What may not stand in the name of one entry of the folder.
#ifdef _WIN32
constexpr const char *kSeparators = "/\\:";
#else
constexpr const char *kSeparators = "/";
#endif

// A name that passes stays directly inside the folder: "a.wav" passes, "a/b.wav" and ".." do not.
// On Windows ':' is refused too, as it can mark a drive or a stream.
bool IsEntryName(const std::string &name)
{
    return !name.empty() && name.find_first_of(kSeparators) == std::string::npos && name != "." && name != "..";
}

} // namespace

NoFollowFolder::~NoFollowFolder()
{
    if (m_descriptor >= 0)
        nofollowfolder::CloseFolder(m_descriptor); // the lock goes with it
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

bool NoFollowFolder::open(const std::filesystem::path &folder)
{
    // The shown path is cleared here, so setShownPath() has to come after open().
    m_path = folder;
    m_shownPath.clear();
    m_error = {};
    m_errorNumber = 0;
    if (m_descriptor >= 0)
        nofollowfolder::CloseFolder(m_descriptor);
    int code = 0;
    bool isLink = false;
    m_descriptor = nofollowfolder::OpenFolder(folder, code, isLink);
    if (m_descriptor >= 0)
        return true;
    if (isLink)
        return fail(LinkRefusal(folder), ELOOP);
    return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot open the folder"), folder, code), code);
}

bool NoFollowFolder::remove(const std::string &name)
{
    if (m_descriptor < 0)
        return false;
    // This path serves the message; the deletion itself gets m_descriptor and m_path.
    const std::filesystem::path entry = (m_shownPath.empty() ? m_path : m_shownPath) / PathFromUtf8(name);
    const int code = IsEntryName(name) ? nofollowfolder::RemoveEntry(m_descriptor, m_path, name) : EINVAL;
    // ENOENT never reaches fail() from here, so isMissing() speaks of the folder, not of an entry.
    if (code == 0 || code == ENOENT)
        return true;
    return fail(FileErrorText(VOX_TEXT("CoreTexts", "Cannot delete"), entry, code), code);
}

} // namespace vox
