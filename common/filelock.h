#pragma once

#include "common/text.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace vox {

enum class LockMode { Shared, Exclusive };

// An advisory lock on a lock file: many shared holders or one exclusive holder at a time. The
// system drops the lock when its holder ends, however it ends, so a crash never leaves a project
// locked; the lock file itself stays. Each holder writes "PROCESS-ID PROGRAM" into the file, so
// that a program that has to give up can say who holds the lock; where the system keeps a table
// of locks, it tells which of the recorded holders is still there.
//
// The lock file is opened as OpenSmallFile opens it: a link, a FIFO, a device or a hard link in its
// place is refused, so the record is never written into a file elsewhere and nothing waits.
// The platform piece: flock() on Linux, LockFileEx() on Windows (filelocksystem.h).
class FileLock
{
public:
    enum class Outcome {
        Acquired,
        Busy,        // another holder kept the lock for the whole wait
        Unavailable, // the lock file cannot be opened (a read-only disk, no permission), or
                     // something else stands in its place (a link, a FIFO, a hard link)
    };

    explicit FileLock(std::filesystem::path lockFile);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock, trying again until `wait` has passed.
    Outcome acquire(LockMode mode, std::chrono::milliseconds wait);
    void release();

    bool held() const { return m_descriptor >= 0; }
    LockMode mode() const { return m_mode; }
    const std::filesystem::path &path() const { return m_path; }

    // After Busy: a holder's process id and program (0 and "" when none is known). After
    // Unavailable: the system's error number (0 when the lock file was refused for what it is)
    // and why, naming the lock file.
    long holderProcess() const { return m_holderProcess; }
    const std::string &holderProgram() const { return m_holderProgram; }
    int errorNumber() const { return m_errorNumber; }
    const Text &errorString() const { return m_error; }

private:
    void writeHolder();
    void readHolder(int descriptor);

    std::filesystem::path m_path;
    int m_descriptor = -1;
    LockMode m_mode = LockMode::Shared;
    long m_holderProcess = 0;
    std::string m_holderProgram;
    int m_errorNumber = 0;
    Text m_error;
};

} // namespace vox
