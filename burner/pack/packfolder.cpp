/*
 * Finds or makes a private folder for the packed image. On Windows this is the temporary folder;
 * elsewhere a "quickburner" folder is made under the first usable parent from the environment,
 * then checked for type, owner and permissions before its path is returned.
 */
#include "burner/pack/packfolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qb {

namespace {

#ifndef _WIN32
// An unset, empty or relative value gives an empty path, so parentFolder moves on to the next
// variable.
std::filesystem::path environmentPath(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value == '/' ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path parentFolder()
{
    if (auto runtime = environmentPath("XDG_RUNTIME_DIR"); !runtime.empty())
        return runtime;
    if (auto cache = environmentPath("XDG_CACHE_HOME"); !cache.empty())
        return cache;
    if (auto home = environmentPath("HOME"); !home.empty())
        return home / ".cache";
    return {};
}
#endif

} // namespace

std::optional<std::filesystem::path> UserPackFolder(vox::Text &error)
{
#ifdef _WIN32
    std::error_code code;
    const auto folder = std::filesystem::temp_directory_path(code); // already the user's own there
    if (code) {
        error = vox::Text::verbatim(code.message());
        return std::nullopt;
    }
    return folder;
#else
    const std::filesystem::path parent = parentFolder();
    if (parent.empty()) {
        error = VOX_TEXT("QuickBurner", "No folder of the user's own is known (HOME is not set).");
        return std::nullopt;
    }
    std::error_code code;
    // The result in `code` is not tested: if the parent is still missing, mkdir below fails and
    // reports it.
    std::filesystem::create_directories(parent, code);
    const std::filesystem::path folder = parent / "quickburner";
    // The mode is set at creation, so the folder is never open to others in between. EEXIST is
    // accepted because an earlier run may have made the folder.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = VOX_TEXT("QuickBurner", "Cannot make the folder %1: %2").arg(folder.string()).arg(std::strerror(errno));
        return std::nullopt;
    }
    // The folder must be a real folder of this user's, not a link or another user's folder.
    struct stat status {};
    // lstat describes a link itself rather than its target, so a link fails S_ISDIR. This is
    // needed because EEXIST above accepts whatever has that name.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid()) {
        error = VOX_TEXT("QuickBurner", "The folder %1 is not a folder of this user's own.").arg(folder.string());
        return std::nullopt;
    }
    // Tightens an existing folder: 0755 & 077 is 055, so it is set to 0700. It comes after the
    // lstat check because chmod follows links.
    if ((status.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0) {
        error = VOX_TEXT("QuickBurner", "Cannot make the folder %1 private: %2").arg(folder.string()).arg(std::strerror(errno));
        return std::nullopt;
    }
    return folder;
#endif
}

} // namespace qb
