/*
 * Opens a small file with flags that neither block nor follow a link, then asks the open
 * descriptor what it really is, and stores it in m_handle if no reason for refusal came up.
 * Reading, appending, size and locking work on that descriptor, so a later change of the path does
 * not redirect them. isAt() is the call that looks the path up again. A failed open() leaves the
 * object closed.
 */
#include "common/ownfile.h"

#include "common/inputfilesystem.h"
#include "common/regularfilesystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {

namespace {

// Why the thing at `path` is refused when it could not be opened with `code`.
Text OpenRefusal(const std::filesystem::path &path, int code)
{
    struct stat status {};
    if (code == ELOOP || code == EMLINK)
        return ownfile::SymbolicLinkRefusal();
    // ENXIO comes from a FIFO opened for writing without a reader, or from a socket, and EISDIR
    // from a folder opened for writing. Neither says plainly what stands there, so lstat() finds
    // the kind for the message.
    if ((code == ENXIO || code == EISDIR) && ::lstat(path.c_str(), &status) == 0)
        return inputfile::KindRefusal(regularfile::KindOfMode(status.st_mode));
    return Text::verbatim(std::strerror(code));
}

} // namespace

bool OwnFile::open(const std::filesystem::path &path, Mode mode, Text &reason, bool *missing)
{
    close();
    if (missing)
        *missing = false;
    // Never blocking (a FIFO without a writer answers at once), never through a link.
    int flags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    flags |= mode == Mode::Read ? O_RDONLY : (O_WRONLY | O_APPEND | O_CREAT);
    const int descriptor = ::open(path.c_str(), flags, 0644);
    if (descriptor < 0) {
        const int code = errno;
        if (missing)
            *missing = code == ENOENT;
        reason = OpenRefusal(path, code);
        return false;
    }
    // Asking the descriptor, not the path, makes the answer hold for the file that was opened,
    // even if the path was replaced meanwhile.
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        reason = Text::verbatim(std::strerror(errno));
    } else {
        reason = inputfile::KindRefusal(regularfile::KindOfMode(status.st_mode));
        if (reason.empty() && status.st_nlink != 1)
            reason = ownfile::HardLinkRefusal();
    }
    if (!reason.empty()) {
        ::close(descriptor);
        return false;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    m_handle = descriptor;
    return true;
}

void OwnFile::close()
{
    if (m_handle >= 0)
        ::close(int(m_handle));
    m_handle = -1;
}

bool OwnFile::readAll(std::string &contents, Text &reason, std::size_t limit)
{
    contents.clear();
    char buffer[4096];
    for (;;) {
        const ssize_t part = ::read(int(m_handle), buffer, sizeof buffer);
        if (part < 0 && errno == EINTR)
            continue;
        if (part < 0) {
            reason = Text::verbatim(std::strerror(errno));
            return false;
        }
        if (part == 0)
            return true;
        // Checked before appending, so contents never exceeds the limit: a file of exactly limit
        // bytes passes, one byte more is refused.
        if (contents.size() + std::size_t(part) > limit) {
            reason = Text::verbatim("it is longer than " + std::to_string(limit) + " bytes");
            return false;
        }
        contents.append(buffer, std::size_t(part));
    }
}

bool OwnFile::append(std::string_view bytes)
{
    // One write: with O_APPEND the line lands whole at the end, whoever else writes.
    ssize_t written = 0;
    // Repeated only when a signal came before anything was written. A short write is not
    // continued, since another writer's line could land between the two parts; it returns false.
    do {
        written = ::write(int(m_handle), bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    return written == ssize_t(bytes.size());
}

std::uint64_t OwnFile::size() const
{
    struct stat status {};
    return m_handle >= 0 && ::fstat(int(m_handle), &status) == 0 ? std::uint64_t(status.st_size) : 0;
}

bool OwnFile::isAt(const std::filesystem::path &path) const
{
    // Device and inode together identify a file. lstat() is used so that a link put at the path
    // does not count as this file, even if it points to it.
    struct stat mine {}, named {};
    return m_handle >= 0 && ::fstat(int(m_handle), &mine) == 0 && ::lstat(path.c_str(), &named) == 0
        && mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
}

// The lock belongs to this opening of the file, so a second OwnFile on the same file waits too,
// even within one process. Closing the descriptor releases it.
bool OwnFile::lock()
{
    int result = 0;
    do {
        result = ::flock(int(m_handle), LOCK_EX);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

void OwnFile::unlock()
{
    ::flock(int(m_handle), LOCK_UN);
}

} // namespace vox
