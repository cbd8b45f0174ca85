#include "common/filelock.h"
#include "tests/support/specialfiles.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <iostream>
#include <optional>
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

// Only a regular file of its own serves: a link is not followed, a FIFO is refused at once rather
// than waited on, and a hard link to a file elsewhere never gets the holder's record written
// over that file's start. The refusal names the lock file and what it is.
TEST(FileLockTest, OnlyARegularFileOfItsOwnServesAsLockFile)
{
    test::TemporaryFolder folder;
    std::ofstream(folder / "outside") << "keep these bytes";
    std::filesystem::create_symlink(folder / "outside", folder / "link.lock");
    std::filesystem::create_hard_link(folder / "outside", folder / "hard.lock");
    const struct
    {
        std::string name;
        std::optional<test::SpecialFile> special;
        std::string says;
    } cases[] = {
        {"link.lock", std::nullopt, "is a symbolic link, not a file"},
        {"hard.lock", std::nullopt, "is a hard link (the file has 2 names), not a file of its own"},
        {"pipe.lock", test::SpecialFile::Fifo, "is a FIFO, not a file"},
        {"socket.lock", test::SpecialFile::Socket, "is a socket, not a file"},
        {"folder.lock", test::SpecialFile::Folder, "is a folder, not a file"},
        {"device.lock", test::SpecialFile::Device, "is a device, not a file"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.special) {
            if (const std::string why = test::MakeSpecialFile(folder / c.name, *c.special); !why.empty()) {
                std::cout << "[ SKIPPED ] " << why << "\n";
                continue;
            }
        }
        for (const LockMode mode : {LockMode::Shared, LockMode::Exclusive}) {
            FileLock lock(folder / c.name);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_EQ(lock.acquire(mode, 1000ms), FileLock::Outcome::Unavailable);
            EXPECT_LT(std::chrono::steady_clock::now() - start, 500ms); // refused, not waited on
            EXPECT_EQ(lock.errorNumber(), 0);
            EXPECT_EQ(lock.errorString(), (folder / c.name).string() + " " + c.says);
        }
        if (c.special) {
            EXPECT_TRUE(test::IsStillSpecial(folder / c.name, *c.special));
        }
    }
    std::ifstream outside(folder / "outside");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(outside), {}), "keep these bytes");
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
