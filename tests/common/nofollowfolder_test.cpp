/*
 * Checks deletion, listing and locking through a folder that is opened once and then addressed by
 * plain entry names. The fixture lays out real files beside links that lead outside, so a link
 * followed by mistake would show as a lost "precious" file. Each test opens its own NoFollowFolder
 * objects on that layout.
 */
#include "common/nofollowfolder.h"

#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace vox {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// A folder holding a file, a link to a file outside and a subfolder, beside a folder "outside".
class NoFollowFolderTest : public ::testing::Test
{
protected:
    // Two links serve different tests: "link.wav" is an entry inside the opened folder, while
    // "linked" stands where the folder itself is expected.
    void SetUp() override
    {
        fs::create_directories(folder / "outside");
        std::ofstream(folder / "outside" / "precious") << "keep";
        fs::create_directories(folder / "sounds" / "sub");
        std::ofstream(folder / "sounds" / "a.wav") << "a";
        fs::create_symlink(folder / "outside" / "precious", folder / "sounds" / "link.wav");
        fs::create_symlink(folder / "outside", folder / "linked");
    }

    test::TemporaryFolder folder;
};

TEST_F(NoFollowFolderTest, RemovesFilesAndLinksButNeverWhatALinkPointsTo)
{
    NoFollowFolder sounds;
    ASSERT_TRUE(sounds.open(folder / "sounds")) << sounds.errorString();
    EXPECT_TRUE(sounds.remove("a.wav"));
    EXPECT_TRUE(sounds.remove("link.wav"));
    // A name that is already gone counts as removed, so a repeated clean-up does not fail.
    EXPECT_TRUE(sounds.remove("gone.wav")); // already missing
    // Refused are names that do not denote a single entry of this folder, and "sub", which is a
    // folder and not a file.
    for (const char *name : {"", ".", "..", "sub", "../outside/precious"}) {
        EXPECT_FALSE(sounds.remove(name)) << name;
        EXPECT_THAT(sounds.errorString().english(), HasSubstr("Cannot delete")) << name;
    }
    EXPECT_EQ(test::NamesIn(folder / "sounds"), std::vector<std::string>{"sub"});
    EXPECT_EQ(sounds.names(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(fs::exists(folder / "outside" / "precious"));
}

TEST_F(NoFollowFolderTest, RefusesAFolderThatIsALinkAndSaysSo)
{
    NoFollowFolder linked;
    EXPECT_FALSE(linked.open(folder / "linked"));
    // isMissing() separates a folder that does not exist from one that is there but refused.
    EXPECT_FALSE(linked.isMissing());
    EXPECT_THAT(linked.errorString().english(), HasSubstr("is a symbolic link"));
    // After the refused open, a remove must not reach through the link to the file outside.
    EXPECT_FALSE(linked.remove("precious"));
    EXPECT_TRUE(fs::exists(folder / "outside" / "precious"));

    NoFollowFolder missing;
    EXPECT_FALSE(missing.open(folder / "nothing"));
    EXPECT_TRUE(missing.isMissing());
}

// A run that cleans up waits for nobody: it cannot take the lock while another holds it shared.
TEST_F(NoFollowFolderTest, ACleanerCannotTakeTheLockWhileAWriterHoldsIt)
{
    // Each object opens the folder for itself, so their locks conflict even inside one process.
    NoFollowFolder writer, cleaner;
    ASSERT_TRUE(writer.open(folder / "sounds"));
    ASSERT_TRUE(cleaner.open(folder / "sounds"));
    writer.lockShared();
    EXPECT_FALSE(cleaner.tryLockAlone());
    writer.unlock();
    EXPECT_TRUE(cleaner.tryLockAlone());
}

} // namespace
} // namespace vox
