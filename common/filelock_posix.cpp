#include "common/filelock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace vox {
namespace {

// The holder's record: "PROCESS-ID PROGRAM", padded to a fixed size so that one write replaces
// the last holder's record whole, also while other shared holders write theirs.
constexpr std::size_t kRecordSize = 64;
constexpr std::chrono::milliseconds kRetryInterval{20};

std::string holderRecord()
{
    std::string record = std::to_string(::getpid()) + " " + program_invocation_short_name;
    record.resize(kRecordSize - 1, ' ');
    return record + "\n";
}

// The processes holding a lock on the open file, from the system's table of locks (Linux:
// /proc/locks, lines such as "1: FLOCK  ADVISORY  WRITE 4711 fe:00:10952915 0 EOF"). Empty
// where there is no such table.
std::vector<long> LockHolders(int descriptor)
{
    std::vector<long> holders;
    struct stat status {};
    std::ifstream table("/proc/locks");
    if (::fstat(descriptor, &status) != 0 || !table)
        return holders;
    char file[64];
    std::snprintf(file, sizeof file, "%02x:%02x:%llu", major(status.st_dev), minor(status.st_dev),
                  static_cast<unsigned long long>(status.st_ino));
    std::string line;
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, device;
        long process = 0;
        // A waiter's line has "->" after the number; only holders count.
        if (fields >> number >> kind >> advisory >> access >> process >> device && kind == "FLOCK" && device == file
            && process > 0)
            holders.push_back(process);
    }
    return holders;
}

// A running program's name, as the system gives it.
std::string ProgramOf(long process)
{
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

FileLock::FileLock(std::filesystem::path lockFile)
    : m_path(std::move(lockFile))
{
}

FileLock::~FileLock()
{
    release();
}

// The lock file is never followed through a link, and only a plain file will do: opening a pipe
// someone put there must not block. A lock file this program may not write (another user's, on
// a read-only disk) still locks when opened for reading; it only keeps its last holder's record.
int FileLock::openLockFile()
{
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int descriptor = ::open(m_path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (descriptor < 0 && (errno == EROFS || errno == EACCES || errno == EPERM))
        descriptor = ::open(m_path.c_str(), O_RDONLY | kFlags);
    struct stat status {};
    if (descriptor >= 0 && (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(descriptor);
        errno = EINVAL;
        return -1;
    }
    return descriptor;
}

FileLock::Outcome FileLock::acquire(LockMode mode, std::chrono::milliseconds wait)
{
    release();
    m_holderProcess = 0;
    m_holderProgram.clear();
    m_errorNumber = 0;
    const int descriptor = openLockFile();
    if (descriptor < 0) {
        m_errorNumber = errno;
        return Outcome::Unavailable;
    }
    const auto deadline = std::chrono::steady_clock::now() + wait;
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(descriptor, operation) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EWOULDBLOCK) {
            m_errorNumber = errno;
            ::close(descriptor);
            return Outcome::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            readHolder(descriptor);
            ::close(descriptor);
            return Outcome::Busy;
        }
        std::this_thread::sleep_for(kRetryInterval);
    }
    m_descriptor = descriptor;
    m_mode = mode;
    writeHolder();
    return Outcome::Acquired;
}

void FileLock::release()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor); // closing drops the lock
    m_descriptor = -1;
}

void FileLock::writeHolder()
{
    const std::string record = holderRecord();
    [[maybe_unused]] const ssize_t written = ::pwrite(m_descriptor, record.data(), record.size(), 0);
}

// The record names the last holder, who may have gone while others still hold the lock (a
// reader that ended beside a longer one). The system's table of locks names the holders that are
// there; the record gives the name of one of them, or the program's own name is looked up.
void FileLock::readHolder(int descriptor)
{
    char record[kRecordSize + 1] = {};
    const ssize_t got = ::pread(descriptor, record, kRecordSize, 0);
    char *end = nullptr;
    const long recorded = got > 0 ? std::strtol(record, &end, 10) : 0;
    std::string program;
    if (recorded > 0 && *end == ' ') {
        program.assign(end + 1, static_cast<std::size_t>(got) - static_cast<std::size_t>(end + 1 - record));
        program.erase(program.find_last_not_of(" \n") + 1);
    }
    const std::vector<long> holders = LockHolders(descriptor);
    if (holders.empty() || std::find(holders.begin(), holders.end(), recorded) != holders.end()) {
        m_holderProcess = program.empty() ? 0 : recorded;
        m_holderProgram = program;
        return;
    }
    m_holderProcess = holders.front();
    m_holderProgram = ProgramOf(holders.front());
}

} // namespace vox
