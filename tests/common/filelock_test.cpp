#include "common/filelock.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace vox {
namespace {

using namespace std::chrono_literals;

// Two holders in one process conflict as two programs do: each lock is its own open file.
TEST(FileLockTest, SharedHoldersShareAndAnExclusiveHolderIsAlone)
{
    struct Case
    {
        LockMode first, second;
        FileLock::Outcome outcome;
    };
    const Case cases[] = {
        {LockMode::Shared, LockMode::Shared, FileLock::Outcome::Acquired},
        {LockMode::Shared, LockMode::Exclusive, FileLock::Outcome::Busy},
        {LockMode::Exclusive, LockMode::Shared, FileLock::Outcome::Busy},
        {LockMode::Exclusive, LockMode::Exclusive, FileLock::Outcome::Busy},
    };
    test::TemporaryFolder folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.first) * 2 + static_cast<int>(c.second));
        FileLock first(folder / "p.lock"), second(folder / "p.lock");
        ASSERT_EQ(first.acquire(c.first, 0ms), FileLock::Outcome::Acquired);
        EXPECT_EQ(second.acquire(c.second, 30ms), c.outcome);
        if (c.outcome == FileLock::Outcome::Busy) {
            // The refusal can name the holder.
            EXPECT_EQ(second.holderProcess(), ::getpid());
            EXPECT_EQ(second.holderProgram(), program_invocation_short_name);
            first.release();
            EXPECT_EQ(second.acquire(c.second, 0ms), FileLock::Outcome::Acquired);
        }
    }
}

TEST(FileLockTest, OnlyAPlainFileServesAsLockFile)
{
    test::TemporaryFolder folder;
    std::ofstream(folder / "target") << "keep";
    std::filesystem::create_symlink(folder / "target", folder / "link.lock");
    ASSERT_EQ(::mkfifo((folder / "pipe.lock").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.lock");
    for (const char *name : {"link.lock", "pipe.lock", "folder.lock"}) {
        SCOPED_TRACE(name);
        FileLock lock(folder / name);
        EXPECT_EQ(lock.acquire(LockMode::Exclusive, 0ms), FileLock::Outcome::Unavailable);
        EXPECT_NE(lock.errorNumber(), 0);
    }
    EXPECT_EQ(std::filesystem::file_size(folder / "target"), 4u); // the link was not followed
}

TEST(FileLockTest, ALockFileThatCannotBeMadeIsUnavailable)
{
    test::TemporaryFolder folder;
    FileLock lock(folder / "missing" / "p.lock");
    EXPECT_EQ(lock.acquire(LockMode::Shared, 0ms), FileLock::Outcome::Unavailable);
    EXPECT_EQ(lock.errorNumber(), ENOENT);
}

} // namespace
} // namespace vox
