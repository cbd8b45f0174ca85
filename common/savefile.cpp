#include "common/savefile.h"

#include "common/nofollowfolder.h"
#include "common/temporaryfiles.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <string_view>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {
namespace {

// The file a path names once its symbolic links are followed; a dangling link names the file it
// would point to.
std::filesystem::path FollowLinks(std::filesystem::path path)
{
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        if (!std::filesystem::is_symlink(path, error))
            return path;
        const std::filesystem::path link = std::filesystem::read_symlink(path, error);
        if (error)
            return path;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

constexpr std::string_view kTemporaryMark = ".saving-";

// Makes a rename in `folder` survive a power cut; a folder that cannot be synced is no error.
void SyncFolder(const std::filesystem::path &folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

bool SaveDevice::writeAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t written = ::pwrite(descriptor, bytes, count, static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        offset += static_cast<std::uint64_t>(written);
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

SaveFile::SaveFile(std::filesystem::path target, SaveDevice *device, Links links, Sync sync)
    : m_target(std::move(target)), m_device(device), m_links(links), m_sync(sync)
{
}

SaveFile::~SaveFile()
{
    discard();
}

std::filesystem::path SaveFile::TemporaryPathFor(const std::filesystem::path &file)
{
    std::filesystem::path temporary = file;
    temporary += std::string(kTemporaryMark) + std::to_string(::getpid());
    return temporary;
}

bool SaveFile::CanReplace(const std::filesystem::path &target)
{
    const std::filesystem::path file = FollowLinks(target);
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
    // The permissions this program acts with, which are what the save will meet.
    return ::faccessat(AT_FDCWD, file.c_str(), W_OK, AT_EACCESS) == 0
           && ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool SaveFile::IsAbandonedTemporary(const std::string &fileName)
{
    const std::size_t mark = fileName.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0)
        return false;
    const char *first = fileName.data() + mark + kTemporaryMark.size();
    const char *last = fileName.data() + fileName.size();
    pid_t process = 0;
    const auto [end, error] = std::from_chars(first, last, process);
    if (error != std::errc() || end != last || first == last || process <= 0)
        return false;
    // A process that still runs (even one that merely has the same number now) keeps its file.
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

void SaveFile::RemoveAbandonedTemporaries(const std::filesystem::path &file)
{
    NoFollowFolder folder;
    if (!folder.open(file.parent_path().empty() ? "." : file.parent_path()))
        return;
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    for (const std::string &name : folder.names()) {
        if (name.rfind(prefix, 0) == 0 && IsAbandonedTemporary(name))
            folder.remove(name);
    }
}

bool SaveFile::fail(int errorNumber)
{
    if (m_error.empty()) {
        m_errorNumber = errorNumber;
        m_error = errorNumber ? VOX_TEXT("CoreTexts", "Cannot write %1: %2").arg(m_target.string()).arg(std::strerror(errorNumber))
                              : VOX_TEXT("CoreTexts", "Cannot write %1").arg(m_target.string());
    }
    return false;
}

void SaveFile::discard()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        TemporaryFiles::forget(m_temporary);
        m_temporary.clear();
    }
}

bool SaveFile::open()
{
    discard();
    m_final = m_links == Links::SaveThrough ? FollowLinks(m_target) : m_target;
    const std::filesystem::path temporary = TemporaryPathFor(m_final);
    TemporaryFiles::add(temporary);
    // A new file: never one that a link or a second name left in the temporary file's place
    // would share with a file elsewhere.
    ::unlink(temporary.c_str());
    m_descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_descriptor < 0) {
        const int code = errno;
        TemporaryFiles::forget(temporary);
        return fail(code);
    }
    m_temporary = temporary;
    m_position = m_length = 0;
    // The new file keeps the permissions of the file it replaces (not those of a link).
    struct stat old {};
    if (::lstat(m_final.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        ::fchmod(m_descriptor, old.st_mode & 07777);
    return true;
}

bool SaveFile::write(const char *bytes, std::size_t count)
{
    if (m_descriptor < 0 || !m_error.empty())
        return false;
    SaveDevice plain;
    SaveDevice &device = m_device ? *m_device : plain;
    errno = 0;
    if (!device.writeAt(m_descriptor, m_position, reinterpret_cast<const std::uint8_t *>(bytes), count))
        return fail(errno ? errno : EIO);
    m_position += count;
    m_length = std::max(m_length, m_position);
    return true;
}

bool SaveFile::write(std::span<const std::uint8_t> bytes)
{
    return write(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

bool SaveFile::seek(std::uint64_t offset)
{
    if (m_descriptor < 0 || !m_error.empty())
        return false;
    m_position = offset;
    return true;
}

bool SaveFile::commit()
{
    if (m_descriptor < 0 || !m_error.empty()) {
        discard();
        return false;
    }
    // On the disk before it takes the old file's place, so a crash never leaves a file half there.
    if (m_sync == Sync::ToDisk && ::fsync(m_descriptor) != 0) {
        fail(errno);
        discard();
        return false;
    }
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    if (::close(descriptor) != 0 || ::rename(m_temporary.c_str(), m_final.c_str()) != 0) {
        fail(errno);
        discard();
        return false;
    }
    TemporaryFiles::forget(m_temporary);
    m_temporary.clear();
    if (m_sync == Sync::ToDisk)
        SyncFolder(m_final.parent_path());
    return true;
}

bool SaveFile::writeWhole(const std::filesystem::path &target, std::span<const std::uint8_t> bytes,
                          Text &error, SaveDevice *device, Links links, Sync sync)
{
    SaveFile file(target, device, links, sync);
    if (!file.open() || !file.write(bytes) || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vox
