/*
 * The Linux side of the file lock: taking it with flock(), keeping the holder's record in the lock
 * file, and finding holders through /proc. Nothing here waits for a lock; the caller repeats
 * TryLock as long as it wishes.
 */
#include "common/filelocksystem.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace vox::filelock {

Try TryLock(int descriptor, LockMode mode)
{
    // LOCK_NB makes flock() return at once when another holder is in the way.
    const int operation = (mode == LockMode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    while (::flock(descriptor, operation) != 0) {
        // A signal's interruption says nothing about the lock, so the call is repeated. For
        // Failed, errno is left for the caller to read.
        if (errno != EINTR)
            return errno == EWOULDBLOCK ? Try::Busy : Try::Failed;
    }
    return Try::Taken;
}

void WriteRecord(int descriptor, const std::string &record)
{
    // The result is ignored because the record only informs others; the lock holds without it.
    [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, record.data(), record.size(), 0);
}

std::string ReadRecord(int descriptor, std::size_t size)
{
    std::string record(size, '\0');
    const ssize_t got = ::pread(descriptor, record.data(), size, 0);
    // Cut to what was read, so an empty file or a failed read gives "".
    record.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    return record;
}

long CurrentProcess()
{
    return ::getpid();
}

std::string CurrentProgram()
{
    return program_invocation_short_name;
}

// Linux: /proc/locks, lines such as "1: FLOCK  ADVISORY  WRITE 4711 fe:00:10952915 0 EOF".
std::vector<long> LockHolders(int descriptor)
{
    std::vector<long> holders;
    struct stat status {};
    std::ifstream table("/proc/locks");
    // An empty result can therefore also mean that the holders are unknown.
    if (::fstat(descriptor, &status) != 0 || !table)
        return holders;
    char file[64];
    // Written as the table writes it, device numbers in hex and inode in decimal: major 254, minor
    // 0, inode 10952915 gives "fe:00:10952915".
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

std::string ProgramOf(long process)
{
    // If the process has ended, the file cannot be opened and the name stays empty.
    std::ifstream comm("/proc/" + std::to_string(process) + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace vox::filelock
