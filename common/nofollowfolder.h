#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// A folder of a project, opened so that nothing in it is deleted through a symbolic link: a
// folder that is itself a link is refused, and an entry that is a link is removed as a link,
// never the file it points to. It also carries the advisory lock that tells a run writing files
// into the folder from one that cleans up after interrupted runs.
class NoFollowFolder
{
public:
    NoFollowFolder() = default;
    ~NoFollowFolder();
    NoFollowFolder(const NoFollowFolder &) = delete;
    NoFollowFolder &operator=(const NoFollowFolder &) = delete;

    // False with errorString() set when the folder is a link, is missing or cannot be opened.
    bool open(const std::filesystem::path &folder);
    bool isOpen() const { return m_descriptor >= 0; }
    bool isMissing() const { return m_errorNumber == ENOENT; }

    // Removes the file (or link) `name` of the folder; one that is not there counts as removed.
    // A name that is empty, holds a separator or names a folder is never removed.
    bool remove(const std::string &name);
    // The names of the folder's entries, without "." and "..".
    std::vector<std::string> names() const;

    // Takes the folder's lock for a run that cleans up; false at once when another holds it.
    bool tryLockAlone();
    // Holds the folder's lock shared, for a run that writes its own files into the folder (an
    // exclusive lock of this object becomes shared).
    void lockShared();
    void unlock();

    const std::filesystem::path &path() const { return m_path; }
    // The path messages name the folder by, when it was opened by an anchored path.
    void setShownPath(const std::filesystem::path &shown) { m_shownPath = shown; }
    // A path that reaches the open folder itself: names under it resolve in the folder this
    // object holds, even when the path it was opened by now leads elsewhere (the folder swapped
    // for a link meanwhile). Where the system offers no such path, the folder's own path, which
    // the open folder then keeps in place.
    std::filesystem::path anchoredPath() const;
    const Text &errorString() const { return m_error; }

    // The refusal of a folder that is a symbolic link, for the checks that see it first.
    static Text LinkRefusal(const std::filesystem::path &folder);
    // Whether `path` is itself a symbolic link (its last part, not the folders above it).
    static bool IsLink(const std::filesystem::path &path);

private:
    bool fail(const Text &text, int errorNumber);

    std::filesystem::path m_path;
    std::filesystem::path m_shownPath;
    int m_descriptor = -1;
    Text m_error;
    int m_errorNumber = 0;
};

} // namespace vox
