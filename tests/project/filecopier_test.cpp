/*
 * Runs FileCopier on real files in a temporary folder and checks what lies on disk afterwards and
 * how a refusal is worded. Copy() takes a source file and either a folder or a file as
 * destination, answers whether it worked, and leaves the reason for a failure in the copier. The
 * tests therefore keep a named copier wherever they read the error after the call.
 */
#include "editor/project/filecopier.h"

#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace vox {
namespace {

std::string ContentOf(const std::filesystem::path &path)
{
    // Binary mode compares the bytes as stored, without newline translation.
    std::ifstream stream(path, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(FileCopier, CopiesIntoAFolderReplacingTheSameName)
{
    test::TemporaryFolder folder;
    std::filesystem::create_directory(folder / "sound");
    std::ofstream(folder / "a.wav") << "new";
    // The old content is longer on purpose: overwriting without truncating would leave its tail
    // behind "new".
    std::ofstream(folder / "sound" / "a.wav") << "old and longer";

    FileCopier copier;
    ASSERT_TRUE(copier.Copy((folder / "a.wav").string(), (folder / "sound").string()));
    EXPECT_EQ(ContentOf(folder / "sound" / "a.wav"), "new");
    // One entry means the copy took the old file's place and left no temporary file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sound"), {}), 1);

    // Onto a file, and onto itself (nothing to do).
    std::ofstream(folder / "b.wav") << "b";
    ASSERT_TRUE(FileCopier().Copy((folder / "a.wav").string(), (folder / "b.wav").string()));
    EXPECT_EQ(ContentOf(folder / "b.wav"), "new");
    // Source and destination are the same file here; opening it for writing as usual would empty
    // it before it was read.
    ASSERT_TRUE(FileCopier().Copy((folder / "sound" / "a.wav").string(), (folder / "sound").string()));
    EXPECT_EQ(ContentOf(folder / "sound" / "a.wav"), "new");
}

TEST(FileCopier, MissingPathsAreNamed)
{
    test::TemporaryFolder folder;
    std::ofstream(folder / "a.wav") << "a";
    const std::string missingFolder = (folder / "nowhere").string();
    const std::string missingFile = (folder / "gone.wav").string();

    FileCopier toMissingFolder;
    EXPECT_FALSE(toMissingFolder.Copy((folder / "a.wav").string(), missingFolder));
    EXPECT_EQ(toMissingFolder.lastErrorText(), missingFolder + " not found");
    // The code stays 0 for a missing path, so the text alone carries the reason.
    EXPECT_EQ(toMissingFolder.lastErrorCode(), 0u);

    // The source is checked before the destination is looked at.
    FileCopier fromMissingFile;
    // Both paths are missing, so the one named in the error shows which was checked first.
    EXPECT_FALSE(fromMissingFile.Copy(missingFile, missingFolder));
    EXPECT_EQ(fromMissingFile.lastErrorText(), missingFile + " not found");
}

TEST(FileCopier, AFolderInTheWayIsNamedAndLeavesNoPartialFile)
{
    test::TemporaryFolder folder;
    // The folder bears the name the copy would get, so the copy's target exists but is no file.
    std::filesystem::create_directories(folder / "sound" / "a.wav");
    std::ofstream(folder / "a.wav") << "a";

    FileCopier copier;
    EXPECT_FALSE(copier.Copy((folder / "a.wav").string(), (folder / "sound").string()));
    // The copy's path as the copier joins it ("/" before the name, also on Windows).
    EXPECT_EQ(copier.lastErrorText(), (folder / "sound").string() + "/a.wav is a folder, not a file");
    // The single entry is that folder, so the failed copy left nothing next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder / "sound"), {}), 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "sound" / "a.wav"));
}

} // namespace
} // namespace vox
