#include "common/fileread.h"
#include "common/savefile.h"
#include "common/temporaryfiles.h"
#include "tests/support/failingdevice.h"
#include "tests/support/programrun.h"
#include "tests/support/specialfiles.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace vox {
namespace {

std::vector<std::uint8_t> bytesOf(const std::string &text)
{
    return {text.begin(), text.end()};
}

TEST(SaveFile, ReplacesTheTargetOnlyOnCommit)
{
    test::TemporaryFolder folder;
    const auto target = folder / "a.bin";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(target, bytesOf("old"), error));
    {
        SaveFile file(target);
        ASSERT_TRUE(file.open());
        ASSERT_TRUE(file.write(bytesOf("new")));
        // abandoned without commit
    }
    std::vector<std::uint8_t> read;
    ASSERT_TRUE(ReadWholeFile(target, read, error));
    EXPECT_EQ(read, bytesOf("old"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    ASSERT_TRUE(SaveFile::writeWhole(target, bytesOf("new"), error));
    ASSERT_TRUE(ReadWholeFile(target, read, error));
    EXPECT_EQ(read, bytesOf("new"));
}

TEST(SaveFile, AFolderThatCannotBeWrittenIsAnErrorAndKeepsTheOldFile)
{
    test::TemporaryFolder folder;
    Text error;
    EXPECT_FALSE(SaveFile::writeWhole(folder / "missing" / "a.bin", bytesOf("x"), error));
    EXPECT_NE(error.english().find("missing"), std::string::npos);
}

// A disk that fills up part-way through a save: the old file stays byte for byte, the reason is
// the disk's, and no temporary file is left.
TEST(SaveFile, ADiskFullPartWayKeepsTheOldFileWhole)
{
    test::TemporaryFolder folder;
    const auto target = folder / "a.bin";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(target, bytesOf("the old contents"), error));
    const std::vector<std::uint8_t> fresh(10000, 0x5A);
    for (std::size_t budget : {std::size_t(0), std::size_t(1), std::size_t(4096), fresh.size() - 1}) {
        SCOPED_TRACE(budget);
        test::FailingDevice device(budget);
        error = {};
        EXPECT_FALSE(SaveFile::writeWhole(target, fresh, error, &device));
        EXPECT_EQ(error, "Cannot write " + target.string() + ": No space left on device");
        EXPECT_EQ(test::ReadFileBytes(target), bytesOf("the old contents"));
        EXPECT_EQ(test::NamesIn(folder.path()), std::vector<std::string>{"a.bin"});
    }
    test::FailingDevice roomy(fresh.size());
    EXPECT_TRUE(SaveFile::writeWhole(target, fresh, error, &roomy)) << error;
    EXPECT_EQ(test::ReadFileBytes(target), fresh);
}

// Saving through a symbolic link replaces the file it points to, atomically; the link stays.
TEST(SaveFile, SavesThroughSymbolicLinksToTheirTarget)
{
    test::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "real");
    const auto real = folder / "real" / "p.vxproj";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(real, bytesOf("old"), error));
    std::filesystem::permissions(real, std::filesystem::perms(0640));
    std::filesystem::create_symlink("real/p.vxproj", folder / "relative");
    std::filesystem::create_symlink(real, folder / "absolute");
    std::filesystem::create_symlink("relative", folder / "chained");

    for (const char *link : {"relative", "absolute", "chained"}) {
        SCOPED_TRACE(link);
        const auto before = std::filesystem::read_symlink(folder / link);
        ASSERT_TRUE(SaveFile::writeWhole(folder / link, bytesOf(link), error)) << error;
        EXPECT_TRUE(std::filesystem::is_symlink(folder / link));
        EXPECT_EQ(std::filesystem::read_symlink(folder / link), before);
        EXPECT_EQ(test::ReadFileBytes(real), bytesOf(link));
        EXPECT_EQ(std::filesystem::status(real).permissions(), std::filesystem::perms(0640));
    }
    EXPECT_EQ(test::NamesIn(folder / "real"), std::vector<std::string>{"p.vxproj"});
}

// Inside a project nothing is written through a link: the link, or a second name left where the
// temporary file goes, is replaced by a new file, and the file elsewhere keeps its bytes.
TEST(SaveFile, ReplacingALinkLeavesTheFileItPointsToAsItWas)
{
    test::TemporaryFolder folder;
    const auto outside = folder / "outside.txt";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(outside, bytesOf("precious"), error));
    std::filesystem::create_directory(folder / "project");
    const auto linked = folder / "project" / "a.rbf";
    std::filesystem::create_symlink(outside, linked);
    const auto hardLinked = folder / "project" / "b.rbf";
    std::filesystem::create_hard_link(outside, SaveFile::TemporaryPathFor(hardLinked));

    for (const auto &target : {linked, hardLinked}) {
        SCOPED_TRACE(target.filename().string());
        ASSERT_TRUE(SaveFile::writeWhole(target, bytesOf("encoded"), error, nullptr, SaveFile::Links::Replace))
            << error;
        EXPECT_FALSE(std::filesystem::is_symlink(target));
        EXPECT_EQ(test::ReadFileBytes(target), bytesOf("encoded"));
        EXPECT_EQ(test::ReadFileBytes(outside), bytesOf("precious"));
    }
    EXPECT_EQ(test::NamesIn(folder / "project"), (std::vector<std::string>{"a.rbf", "b.rbf"}));
}

// A device, a FIFO, a socket or a folder where the file goes is named for what it is and never
// replaced: not when it stands there at open(), not when it comes before commit(), and not when a
// link that is followed leads to it. Nothing is left beside it.
TEST(SaveFile, NeverReplacesWhatIsNoFile)
{
    using test::SpecialFile;
    for (const SpecialFile kind : {SpecialFile::Device, SpecialFile::Fifo, SpecialFile::Socket, SpecialFile::Folder}) {
        for (const char *when : {"at open", "before commit", "through a link"}) {
            SCOPED_TRACE(std::string(test::NameOf(kind)) + " " + when);
            test::TemporaryFolder folder;
            const auto node = folder / "out.bin";
            const auto target = std::string(when) == "through a link" ? folder / "link.bin" : node;
            if (target != node)
                std::filesystem::create_symlink("out.bin", target);
            const bool atOpen = std::string(when) != "before commit";
            if (atOpen) {
                if (const std::string why = test::MakeSpecialFile(node, kind); !why.empty()) {
                    std::cout << "[ SKIPPED ] " << why << "\n";
                    continue;
                }
            }
            SaveFile file(target);
            ASSERT_EQ(file.open(), !atOpen);
            if (!atOpen) {
                ASSERT_TRUE(file.write(bytesOf("new")));
                if (const std::string why = test::MakeSpecialFile(node, kind); !why.empty()) {
                    std::cout << "[ SKIPPED ] " << why << "\n";
                    continue;
                }
                EXPECT_FALSE(file.commit());
            }
            EXPECT_TRUE(file.refused());
            EXPECT_EQ(file.errorString(), node.string() + " is a " + test::NameOf(kind) + ", not a file");
            EXPECT_TRUE(test::IsStillSpecial(node, kind));
            EXPECT_EQ(test::NamesIn(folder.path()).size(), target == node ? 1u : 2u);
        }
    }
}

// Inside a project a link is replaced, not followed: a link to a FIFO goes, the FIFO stays.
TEST(SaveFile, ReplacesALinkToWhatIsNoFileWhenToldTo)
{
    test::TemporaryFolder folder;
    ASSERT_EQ(test::MakeSpecialFile(folder / "pipe", test::SpecialFile::Fifo), "");
    std::filesystem::create_symlink("pipe", folder / "link.bin");
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(folder / "link.bin", bytesOf("new"), error, nullptr, SaveFile::Links::Replace))
        << error;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / "link.bin")));
    EXPECT_TRUE(test::IsStillSpecial(folder / "pipe", test::SpecialFile::Fifo));
}

// A program killed outright leaves its temporary file; the next save of the same file removes
// those of processes that are gone, and only those.
TEST(SaveFile, RemovesTheAbandonedTemporaryFilesOfProcessesThatAreGone)
{
    test::TemporaryFolder folder;
    const std::string gone = std::to_string(test::FinishedProcessId());
    const std::string alive = std::to_string(::getpid());
    const std::vector<std::string> kept = {"other.vxproj.saving-" + gone, "p.vxproj",
                                           "p.vxproj.bin.saving-" + gone, "p.vxproj.saving-" + alive,
                                           "p.vxproj.saving-0",           "p.vxproj.saving-12x"};
    for (const std::string &name : kept)
        std::ofstream(folder / name) << "x";
    std::ofstream(folder / ("p.vxproj.saving-" + gone)) << "x";

    EXPECT_TRUE(SaveFile::IsAbandonedTemporary("p.vxproj.saving-" + gone));
    EXPECT_FALSE(SaveFile::IsAbandonedTemporary("p.vxproj.saving-" + alive));
    SaveFile::RemoveAbandonedTemporaries(folder / "p.vxproj");
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(test::NamesIn(folder.path()), expected);
}

// What a program stopped by a signal does on its way out: the save under way is abandoned and
// its temporary file removed; the old file stays.
TEST(SaveFile, ItsTemporaryFileIsListedForRemovalUntilCommitted)
{
    test::TemporaryFolder folder;
    const auto target = folder / "a.bin";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(target, bytesOf("old"), error));
    SaveFile file(target);
    ASSERT_TRUE(file.open());
    ASSERT_TRUE(file.write(bytesOf("new")));
    EXPECT_EQ(test::NamesIn(folder.path()).size(), 2u);
    TemporaryFiles::removeAll();
    EXPECT_EQ(test::NamesIn(folder.path()), std::vector<std::string>{"a.bin"});
    EXPECT_FALSE(file.commit());
    EXPECT_EQ(test::ReadFileBytes(target), bytesOf("old"));
}

TEST(ReadWholeFile, RefusesMissingAndOversizedFiles)
{
    test::TemporaryFolder folder;
    std::vector<std::uint8_t> bytes;
    Text error;
    EXPECT_FALSE(ReadWholeFile(folder / "none", bytes, error));
    ASSERT_TRUE(SaveFile::writeWhole(folder / "big", bytesOf("12345"), error));
    EXPECT_FALSE(ReadWholeFile(folder / "big", bytes, error, 4));
    EXPECT_TRUE(ReadWholeFile(folder / "big", bytes, error, 5));
}

} // namespace
} // namespace vox
