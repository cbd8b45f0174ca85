/*
 * Checks how outside files are opened and read. The first test puts a missing path and several
 * kinds of non-regular file before InputFile::open, InputFile::Check and ReadWholeFile, and
 * expects the same message from all three. The second covers regular files: the optional refusal
 * of an empty one, and a read that starts part-way and reaches the end.
 */
#include "common/fileread.h"
#include "common/inputfile.h"
#include "common/savefile.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace vox {
namespace {

using ::testing::HasSubstr;

// Leaves a socket file at `path`, as a server leaves one behind.
void MakeSocketFile(const std::filesystem::path &path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // copy() writes no terminator; the zeroed address supplies it, which is why at most size - 1
    // characters are copied.
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    // bind() is what creates the file, and closing the descriptor afterwards does not remove it.
    ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    ::close(descriptor);
}

// Every reader of outside files opens them through InputFile: nothing that is not a regular
// file keeps it waiting, and each refusal says what the path is.
TEST(InputFile, RefusesWhatIsNotARegularFileAtOnce)
{
    test::TemporaryFolder folder;
    // Nothing ever opens the writing end, so a plain blocking open for reading would hang the test
    // here.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    MakeSocketFile(folder / "socket");
    std::filesystem::create_directory(folder / "folder");

    struct Case
    {
        std::filesystem::path path;
        const char *says;
    };
    const Case cases[] = {
        {folder / "missing", "not found"},
        {folder / "folder", "it is a folder, not a file"},
        {folder / "pipe", "it is a pipe, which is not a regular file"},
        {folder / "socket", "it is a socket, which is not a regular file"},
        {"/dev/zero", "it is a device, which is not a regular file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.string());
        const std::string expected = "Cannot read " + c.path.string() + ": " + c.says;
        InputFile file;
        EXPECT_FALSE(file.open(c.path));
        EXPECT_EQ(file.errorString(), expected);
        Text error;
        EXPECT_FALSE(InputFile::Check(c.path, error));
        EXPECT_EQ(error, expected);
        std::vector<std::uint8_t> bytes;
        EXPECT_FALSE(ReadWholeFile(c.path, bytes, error));
        EXPECT_EQ(error, expected);
    }
}

TEST(InputFile, ReadsARegularFileAndRefusesAnEmptyOneOnlyWhenAsked)
{
    test::TemporaryFolder folder;
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(folder / "empty", {}, error));
    ASSERT_TRUE(SaveFile::writeWhole(folder / "data", std::vector<std::uint8_t>{1, 2, 3, 4, 5}, error));

    EXPECT_TRUE(InputFile::Check(folder / "empty", error));
    // The last argument asks for an empty file to be refused; without it the same file has just
    // passed.
    EXPECT_FALSE(InputFile::Check(folder / "empty", error, true));
    EXPECT_THAT(error.english(), HasSubstr("it is empty"));

    InputFile file;
    ASSERT_TRUE(file.open(folder / "data"));
    EXPECT_EQ(file.size(), 5u);
    std::uint8_t buffer[8] = {};
    std::size_t got = 0;
    ASSERT_TRUE(file.seek(3));
    // From offset 3 of five bytes only the values 4 and 5 remain. Asking for eight is still a
    // success, and the count tells how many arrived.
    ASSERT_TRUE(file.read(buffer, sizeof buffer, got));
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(buffer[0], 4);
    EXPECT_EQ(buffer[1], 5);
}

} // namespace
} // namespace vox
