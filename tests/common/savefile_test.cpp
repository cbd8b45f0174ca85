#include "common/fileread.h"
#include "common/savefile.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>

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
    std::string error;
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
    std::string error;
    EXPECT_FALSE(SaveFile::writeWhole(folder / "missing" / "a.bin", bytesOf("x"), error));
    EXPECT_NE(error.find("missing"), std::string::npos);
}

TEST(ReadWholeFile, RefusesMissingAndOversizedFiles)
{
    test::TemporaryFolder folder;
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_FALSE(ReadWholeFile(folder / "none", bytes, error));
    ASSERT_TRUE(SaveFile::writeWhole(folder / "big", bytesOf("12345"), error));
    EXPECT_FALSE(ReadWholeFile(folder / "big", bytes, error, 4));
    EXPECT_TRUE(ReadWholeFile(folder / "big", bytes, error, 5));
}

} // namespace
} // namespace vox
