#include "common/filestamp.h"

#include <string_view>
#include <sys/stat.h>

namespace vox {

namespace {

std::int64_t ModifiedNs(const struct stat &status)
{
    return static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
}

} // namespace

FileStamp FileStamp::OfBytes(std::span<const std::uint8_t> bytes)
{
    FileStamp stamp;
    stamp.size = bytes.size();
    // Compared only within one run of a program, so the standard library's hash will do.
    stamp.hash = std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char *>(bytes.data()), bytes.size()));
    return stamp;
}

FileStamp FileStamp::Of(std::span<const std::uint8_t> bytes, const std::filesystem::path &file)
{
    FileStamp stamp = OfBytes(bytes);
    struct stat status {};
    if (::stat(file.c_str(), &status) == 0) {
        stamp.modifiedNs = ModifiedNs(status);
        stamp.fileId = status.st_ino;
    }
    return stamp;
}

bool FileStamp::looksUnchanged(const std::filesystem::path &file) const
{
    struct stat status {};
    return ::stat(file.c_str(), &status) == 0 && static_cast<std::uint64_t>(status.st_size) == size
           && modifiedNs != 0 && ModifiedNs(status) == modifiedNs && status.st_ino == fileId;
}

} // namespace vox
