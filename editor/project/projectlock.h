#pragma once

#include "common/text.h"

#include "common/filelock.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace vox {

// The lock of one project, on the lock file beside its project file ("NAME.vxproj.lock").
// A command that changes the project holds it exclusively across reading, changing and saving;
// one that only reads it (info, compile, open) holds it shared. Another holder makes it wait up
// to kWait, then give up, naming the holder.
class ProjectLock
{
public:
    static constexpr std::chrono::milliseconds kWait{10000};

    explicit ProjectLock(const std::filesystem::path &projectFile);

    // False with errorString() when another program kept the project for the whole wait, or
    // when something other than a plain file stands in the lock file's place. A lock file that
    // cannot be made because nothing can be made there (a read-only disk, no permission, no
    // folder) gives no lock but no failure either: no program can change the project there.
    bool lock(LockMode mode, std::chrono::milliseconds wait = kWait);
    void unlock()
    {
        m_file.release();
        m_unlockable = false;
    }

    // Whether this lock, held, already allows `mode` on `projectFile`.
    bool covers(const std::filesystem::path &projectFile, LockMode mode) const;
    const Text &errorString() const { return m_error; }

    static std::filesystem::path LockFilePath(const std::filesystem::path &projectFile);

private:
    std::filesystem::path m_projectFile;
    FileLock m_file;
    bool m_unlockable = false; // stands for a lock where no lock file can be made
    Text m_error;
};

} // namespace vox
