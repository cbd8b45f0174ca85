// The Windows platform layer, under Wine or Windows: UTF-8 paths at UTF-16 system calls, the
// atomic save, the project lock, the DLL check and loading from the program folder.
#include "common/filelock.h"
#include "common/fileread.h"
#include "common/inputfile.h"
#include "common/nofollowfolder.h"
#include "common/pathtext.h"
#include "common/programfolder.h"
#include "common/savefile.h"
#include "common/sharedlibrary.h"
#include "common/temporaryfolder.h"
#include "tests/support/failingdevice.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <windows.h>
#include <gtest/gtest.h>

namespace vox {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using Bytes = std::vector<std::uint8_t>;

const std::string kUnicodeFolder = "Zo\xc3\xab/\xe5\xa3\xb0\xe9\x9f\xb3"; // "Zoë/声音"

// A failed read is reported but does not end the test, since ASSERT cannot be used in a function
// that returns a value; the caller then compares whatever bytes came back.
Bytes Read(const fs::path &path)
{
    Bytes bytes;
    Text error;
    EXPECT_TRUE(ReadWholeFile(path, bytes, error)) << error;
    return bytes;
}

TEST(WindowsPaths, AUnicodeFolderIsWrittenReadListedAndLockedUnderItsOwnName)
{
    test::TemporaryFolder root;
    const fs::path folder = root.path() / PathFromUtf8(kUnicodeFolder);
    fs::create_directories(folder);
    // The system sees the name itself, not its UTF-8 bytes read in the local code page.
    EXPECT_EQ(folder.filename().wstring(), L"\u58f0\u97f3");
    // The escape \xa9 ends at the m because m is no hex digit; a letter from a to f there would be
    // read as part of the escape.
    const fs::path project = folder / PathFromUtf8("d\xc3\xa9mo.vxproj");
    // Two steps up from the project file: the first gives the inner folder, the second the outer
    // one.
    EXPECT_EQ(Utf8FromPath(project.parent_path().parent_path().filename()), "Zo\xc3\xab");
    EXPECT_EQ(Utf8FromPath(project.filename()), "d\xc3\xa9mo.vxproj");

    // The zero and 0xff bytes would expose a save or read that handles the content as text and
    // stops early.
    const Bytes bytes = {'v', 'o', 'x', 0, 0xff};
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(project, bytes, error)) << error;
    EXPECT_EQ(Read(project), bytes);

    NoFollowFolder listing;
    ASSERT_TRUE(listing.open(folder)) << listing.errorString();
    // The exact list also shows that the save left no temporary file behind. It is taken before
    // the lock, whose own file could add a second name.
    EXPECT_EQ(listing.names(), std::vector<std::string>{"d\xc3\xa9mo.vxproj"});

    // The suffix is appended to a copy, so `project` keeps its name, and += adds no separator,
    // unlike /.
    FileLock lock(fs::path(project) += ".lock");
    EXPECT_EQ(lock.acquire(LockMode::Exclusive, std::chrono::milliseconds(0)), FileLock::Outcome::Acquired);

    InputFile missing;
    EXPECT_FALSE(missing.open(folder / PathFromUtf8("\xe6\xb2\xa1.wav")));
    // Z, o and the two bytes of the third letter put the slash at index 4, so the text from index
    // 5 is the inner folder's name. The backslash after it shows that the message gives the path
    // with Windows separators.
    EXPECT_THAT(missing.errorString().english(), HasSubstr(kUnicodeFolder.substr(kUnicodeFolder.find('/') + 1) + "\\"));
}

TEST(WindowsSave, AReplacedFileHoldsTheNewBytesAndAFailedSaveLeavesTheOldWhole)
{
    test::TemporaryFolder root;
    const fs::path file = root / "project.vxproj";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(file, Bytes(100, 1), error)) << error;
    // The second content is shorter than the first, so old bytes left past the new end would show
    // in the comparison.
    ASSERT_TRUE(SaveFile::writeWhole(file, Bytes(50, 2), error)) << error;
    EXPECT_EQ(Read(file), Bytes(50, 2));

    test::FailingDevice fullDisk(10);
    EXPECT_FALSE(SaveFile::writeWhole(file, Bytes(40, 3), error, &fullDisk));
    // The failed save carried 40 bytes of 3, so both the length and the values would differ if any
    // of it had reached the file.
    EXPECT_EQ(Read(file), Bytes(50, 2));
    EXPECT_EQ(test::NamesIn(root.path()), std::vector<std::string>{"project.vxproj"}); // no temporary file left
}

TEST(WindowsLock, AnExclusiveHolderKeepsOthersOutAndNamesItself)
{
    test::TemporaryFolder root;
    const fs::path file = root / "project.vxproj.lock";
    // All three objects live in one process, so the outcomes below hold only if a lock belongs to
    // its FileLock object and not to the process.
    FileLock writer(file), reader(file), secondReader(file);
    ASSERT_EQ(writer.acquire(LockMode::Exclusive, std::chrono::milliseconds(0)), FileLock::Outcome::Acquired);
    // The writer cannot let go during the 50 ms, since this same thread is the one waiting, so the
    // wait has to run out.
    EXPECT_EQ(reader.acquire(LockMode::Shared, std::chrono::milliseconds(50)), FileLock::Outcome::Busy);
    // The holder is this test process, so the expected name is the test program's own.
    EXPECT_EQ(reader.holderProgram(), "common_tests");
    EXPECT_GT(reader.holderProcess(), 0);
    writer.release();
    EXPECT_EQ(reader.acquire(LockMode::Shared, std::chrono::milliseconds(0)), FileLock::Outcome::Acquired);
    EXPECT_EQ(secondReader.acquire(LockMode::Shared, std::chrono::milliseconds(0)), FileLock::Outcome::Acquired);
    // Two shared holders remain, and either one is enough to keep an exclusive lock out.
    EXPECT_EQ(writer.acquire(LockMode::Exclusive, std::chrono::milliseconds(0)), FileLock::Outcome::Busy);
}

TEST(WindowsLibraries, TheProgramFolderLibrariesLoadAndDamagedOnesAreRefusedWithAReason)
{
    for (const char *name : {"ToneCodec", "HX3301HidDriver", "PictureKit"}) {
        const std::string fileName = SharedLibrary::platformFileName(name);
        EXPECT_EQ(fileName, std::string(name) + ".dll");
        SharedLibrary library;
        // The three libraries have to lie in the program folder when the test runs.
        EXPECT_TRUE(library.load(ProgramFolder() / fileName)) << library.errorString();
    }
    test::TemporaryFolder root;
    const Bytes whole = Read(ProgramFolder() / "ToneCodec.dll");
    struct Case
    {
        Bytes bytes;
        const char *says;
    };
    // The cases run from too little data to a complete file of the wrong kind. One byte cannot
    // hold even the two-byte signature that opens a DLL, the next two keep the start and lose the
    // rest, and the last is an undamaged program. `whole` must hold at least 1024 bytes for the
    // second range to be valid.
    const Case cases[] = {
        {Bytes(whole.begin(), whole.begin() + 1), "no DLL header"},
        {Bytes(whole.begin(), whole.begin() + 1024), "cut short"},
        {Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)), "cut short"},
        {Read(fs::path(ProgramFolder()) / "vxtool.exe"), "a program, not a shared library"},
    };
    for (const Case &c : cases) {
        // The copy keeps the real library's file name, so the refusal has to come from the
        // content. Each pass replaces the copy of the pass before, which Windows would not allow
        // if a refused load had left it mapped.
        const fs::path copy = root / "ToneCodec.dll";
        Text error;
        ASSERT_TRUE(SaveFile::writeWhole(copy, c.bytes, error)) << error;
        SharedLibrary library;
        EXPECT_FALSE(library.load(copy));
        EXPECT_THAT(library.errorString().english(), HasSubstr(c.says));
    }
}

TEST(WindowsFolders, APrivateTemporaryFolderIsMadeUnderTheUsersTemporaryFolderAndRemoved)
{
    std::error_code code;
    const fs::path parent = TemporaryFolder::SystemFolder(code);
    ASSERT_FALSE(code) << code.message();
    // Declared outside the block so that the path is still known after the folder object is
    // destroyed.
    fs::path made;
    {
        TemporaryFolder folder;
        Text error;
        ASSERT_TRUE(folder.create(parent, "voxtest-", error)) << error;
        made = folder.path();
        EXPECT_TRUE(fs::is_directory(made));
        // Appending an empty part adds a trailing separator. Paths compare part by part, so the
        // same folder with and without that separator would count as different, and SystemFolder
        // gives it with one.
        EXPECT_EQ(made.parent_path() / "", parent);
        Text saveError;
        // With a file inside, the folder is not empty, so its removal must take the contents
        // along.
        EXPECT_TRUE(SaveFile::writeWhole(made / "work.wav", Bytes(4, 0), saveError)) << saveError;
    }
    EXPECT_FALSE(fs::exists(made));
}

TEST(WindowsFiles, AFolderAndADeviceAreRefusedAsInput)
{
    test::TemporaryFolder root;
    InputFile file;
    EXPECT_FALSE(file.open(root.path()));
    EXPECT_THAT(file.errorString().english(), HasSubstr("it is a folder"));
    // NUL names the Windows null device whatever the current folder is. The same InputFile is used
    // again, so the message of the first refusal must give way to the new one.
    EXPECT_FALSE(file.open("NUL"));
    EXPECT_THAT(file.errorString().english(), HasSubstr("it is a device"));
}

// A lock file that is a second name (a hard link) of another file, or a folder, is refused and
// the other file keeps its bytes; a save never replaces a folder or a device (NUL).
TEST(WindowsFiles, WhatIsNoFileOfItsOwnIsNeitherLockedNorReplaced)
{
    test::TemporaryFolder root;
    const fs::path outside = root / "outside.txt";
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(outside, Bytes(10, 7), error)) << error;
    // The new name comes first and the existing file second. Hard links work only within one
    // volume, which the common root ensures.
    ASSERT_TRUE(CreateHardLinkW((root / "hard.lock").c_str(), outside.c_str(), nullptr));
    fs::create_directory(root / "folder.lock");
    for (const char *name : {"hard.lock", "folder.lock"}) {
        FileLock lock(root / name);
        // The outcome is Unavailable and not Busy: nobody holds these locks, and waiting would not
        // make them obtainable.
        EXPECT_EQ(lock.acquire(LockMode::Exclusive, std::chrono::milliseconds(0)), FileLock::Outcome::Unavailable)
            << name;
        // Only the shared start of the two reasons is checked, for example "hard.lock is a ".
        EXPECT_THAT(lock.errorString().english(), HasSubstr(std::string(name) + " is a ")) << name;
    }
    // Both names lead to the same data, so anything written through hard.lock would show up here.
    EXPECT_EQ(Read(outside), Bytes(10, 7));

    EXPECT_FALSE(SaveFile::writeWhole(root / "folder.lock", Bytes(4, 1), error));
    EXPECT_THAT(error.english(), HasSubstr("is a folder, not a file"));
    EXPECT_FALSE(SaveFile::writeWhole("NUL", Bytes(4, 1), error));
    EXPECT_THAT(error.english(), HasSubstr("is a device, not a file"));
}

} // namespace
} // namespace vox
