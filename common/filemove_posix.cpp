#include "common/filemove.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <system_error>
#include <unistd.h>

namespace vox {
namespace {

// The second name of a file in place of a hard link, where the file system has none (FAT).
int CopyInstead(const std::filesystem::path &existing, const std::filesystem::path &link)
{
    std::error_code error;
    std::filesystem::copy_file(existing, link, std::filesystem::copy_options::none, error);
    return error ? error.value() : 0;
}

} // namespace

int MoveWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system without the flag: a second name, which is never made over another file,
    // then the first name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return errno;
    return ::unlink(from.c_str()) == 0 ? 0 : errno;
}

int ExchangeFiles(const std::filesystem::path &one, const std::filesystem::path &other)
{
    if (::renameat2(AT_FDCWD, one.c_str(), AT_FDCWD, other.c_str(), RENAME_EXCHANGE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // Three renames through a name beside `one`: between them one of the two has a single name.
    const std::filesystem::path between = one.string() + ".exchange";
    if (::rename(one.c_str(), between.c_str()) != 0)
        return errno;
    if (::rename(other.c_str(), one.c_str()) != 0) {
        const int code = errno;
        ::rename(between.c_str(), one.c_str());
        return code;
    }
    return ::rename(between.c_str(), other.c_str()) == 0 ? 0 : errno;
}

int KeepSecondName(const std::filesystem::path &existing, const std::filesystem::path &link)
{
    // linkat without AT_SYMLINK_FOLLOW names a link itself, never what it points to.
    if (::linkat(AT_FDCWD, existing.c_str(), AT_FDCWD, link.c_str(), 0) == 0)
        return 0;
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV)
        return CopyInstead(existing, link);
    return errno;
}

} // namespace vox
