/*
 * Builds file stamps and compares them with a file's present attributes. Size and hash come from
 * bytes in memory, while time and identity come from the file system through ReadAttributes, which
 * has one version for Windows and one for the other systems. The quick look reads attributes only
 * and never the contents.
 */
#include "common/filestamp.h"

#include <string_view>
#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace vox {

namespace {

struct FileAttributes
{
    std::uint64_t size = 0;
    std::int64_t modifiedNs = 0;
    std::uint64_t fileId = 0;
};

#ifdef _WIN32
bool ReadAttributes(const std::filesystem::path &file, FileAttributes &attributes)
{
    // Access 0 is enough to query attributes, and the full sharing flags keep this handle from
    // hindering other programs that have the file open.
    HANDLE handle = CreateFileW(file.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information {};
    const bool read = GetFileInformationByHandle(handle, &information);
    CloseHandle(handle);
    if (!read)
        return false;
    // Windows gives the size in two 32-bit halves: high 1 and low 5 make 4294967301.
    attributes.size = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    const std::uint64_t ticks = (std::uint64_t(information.ftLastWriteTime.dwHighDateTime) << 32) |
                                information.ftLastWriteTime.dwLowDateTime; // 100 ns since 1601
    attributes.modifiedNs = static_cast<std::int64_t>(ticks) * 100;
    attributes.fileId = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}
#else
bool ReadAttributes(const std::filesystem::path &file, FileAttributes &attributes)
{
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0)
        return false;
    attributes.size = static_cast<std::uint64_t>(status.st_size);
    // Seconds and the rest in one number: 2 s and 5 ns give 2000000005.
    attributes.modifiedNs = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    attributes.fileId = status.st_ino;
    return true;
}
#endif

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
    FileAttributes attributes;
    // The size stays that of `bytes`, so a file already longer or shorter fails looksUnchanged. If
    // the attributes cannot be read, the time stays 0.
    if (ReadAttributes(file, attributes)) {
        stamp.modifiedNs = attributes.modifiedNs;
        stamp.fileId = attributes.fileId;
    }
    return stamp;
}

bool FileStamp::looksUnchanged(const std::filesystem::path &file) const
{
    FileAttributes attributes;
    // A stamp without a time, such as one from OfBytes, never looks unchanged, even when the sizes
    // agree. The hash plays no part here.
    return ReadAttributes(file, attributes) && attributes.size == size && modifiedNs != 0 &&
           attributes.modifiedNs == modifiedNs && attributes.fileId == fileId;
}

} // namespace vox
