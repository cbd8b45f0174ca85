#include "common/filelock.h"

#include "common/filelocksystem.h"
#include "common/pathtext.h"
#include "common/regularfile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace vox {
namespace {

using namespace filelock;

// The holder's record: "PROCESS-ID PROGRAM", padded to a fixed size so that one write replaces
// the last holder's record whole, also while other shared holders write theirs.
constexpr std::size_t kRecordSize = 64;
constexpr std::chrono::milliseconds kRetryInterval{20};

bool CannotWriteThere(int errorNumber)
{
    return errorNumber == EROFS || errorNumber == EACCES || errorNumber == EPERM;
}

// A lock file this program may not write (another user's, on a read-only disk) still locks when
// opened for reading; it only keeps its last holder's record.
SmallFile OpenLockFile(const std::filesystem::path &path)
{
    SmallFile file = OpenSmallFile(path, SmallFileAccess::ReadWriteCreate);
    if (file.descriptor < 0 && CannotWriteThere(file.errorNumber))
        file = OpenSmallFile(path, SmallFileAccess::Read);
    return file;
}

std::string HolderRecord()
{
    std::string record = std::to_string(CurrentProcess()) + " " + CurrentProgram();
    record.resize(kRecordSize - 1, ' ');
    return record + "\n";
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

FileLock::Outcome FileLock::acquire(LockMode mode, std::chrono::milliseconds wait)
{
    release();
    m_holderProcess = 0;
    m_holderProgram.clear();
    m_errorNumber = 0;
    m_error = {};
    const SmallFile file = OpenLockFile(m_path);
    if (file.descriptor < 0) {
        m_errorNumber = file.errorNumber;
        m_error = file.error;
        return Outcome::Unavailable;
    }
    const int descriptor = file.descriptor;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (Try outcome = TryLock(descriptor, mode); outcome != Try::Taken; outcome = TryLock(descriptor, mode)) {
        if (outcome == Try::Failed) {
            m_errorNumber = errno;
            //: %1 is a lock file, %2 the system's reason
            m_error = VOX_TEXT("CoreTexts", "Cannot lock %1: %2").arg(Utf8FromPath(m_path)).arg(std::strerror(m_errorNumber));
            CloseSmallFile(descriptor);
            return Outcome::Unavailable;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            readHolder(descriptor);
            CloseSmallFile(descriptor);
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
        CloseSmallFile(m_descriptor); // closing drops the lock
    m_descriptor = -1;
}

void FileLock::writeHolder()
{
    WriteRecord(m_descriptor, HolderRecord());
}

// The record names the last holder, who may have gone while others still hold the lock (a
// reader that ended beside a longer one). The system's table of locks, where there is one, names
// the holders that are there; the record gives the name of one of them, or the program's own
// name is looked up.
void FileLock::readHolder(int descriptor)
{
    const std::string record = ReadRecord(descriptor, kRecordSize);
    char *end = nullptr;
    const long recorded = record.empty() ? 0 : std::strtol(record.c_str(), &end, 10);
    std::string program;
    if (recorded > 0 && *end == ' ') {
        program.assign(end + 1);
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
