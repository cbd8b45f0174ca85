/*
 * Checks ProjectFile at three levels: the bytes Serialize lays down, what Parse makes of good and
 * damaged bytes, and how Write and Read treat the disk. Several tests start from the bytes of an
 * empty new project and look at or change them at fixed offsets, so a change to the record layout
 * moves those offsets and the size 1144 with them. Random projects are compared by serialising
 * them again, while malformed and cut-off files must give a false result with an error text. The
 * last tests work in a temporary folder with full disks, links, pipes and folders.
 */
#include "editor/project/projectfile.h"

#include "common/fileread.h"
#include "tests/support/failingdevice.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <random>
#include <sys/stat.h>

namespace vox {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The base for the fixed offsets: its serialised form is 1144 bytes, and positions past 251 hold
// only while externalBinPath is empty.
ProjectContent emptyNewProject()
{
    ProjectContent content;
    content.keys = CKey::AllEdgeRetrigger();
    content.options = COptions::NewProject(0);
    return content;
}

// The length prefix written in front of a text of `length` characters.
Bytes prefixOf(std::size_t length)
{
    ProjectContent content = emptyNewProject();
    content.options.externalBinPath.assign(length, 'x');
    const Bytes bytes = ProjectFile::Serialize(content);
    const std::size_t start = 251; // externalBinPath of the options record
    // The empty text already has one prefix byte inside the 1144, hence the + 1. For length 300
    // the file has 1446 bytes, and 1446 - 1144 - 300 + 1 gives the 3 bytes FF 2C 01. This counts
    // on each 'x' being stored as one byte.
    const std::size_t prefixLength = bytes.size() - 1144 - length + 1;
    return Bytes(bytes.begin() + start, bytes.begin() + start + prefixLength);
}

// Fills the numeric fields other than kind and stereo with random 32-bit patterns, negative values
// included, which Parse has to carry unchanged. The name is non-empty and has no slash because
// Parse refuses a library entry without a plain file name, even when it is a silence.
CSound randomSound(std::mt19937 &random)
{
    CSound sound;
    sound.kind = static_cast<std::int32_t>(random() % 2);
    sound.name = "s" + std::to_string(random() % 100000) + ".wav";
    sound.path = "/p/x.vxproj.sound/" + sound.name;
    sound.sampleRate = static_cast<std::int32_t>(random());
    sound.bitsPerSample = static_cast<std::int32_t>(random());
    sound.stereo = static_cast<std::int32_t>(random() % 2);
    sound.lengthMs = static_cast<std::int32_t>(random());
    sound.extraInfo = static_cast<std::int32_t>(random());
    return sound;
}

// Compares the bytes both would be saved as, so a difference in something Serialize does not write
// would not show here.
void expectSameContent(const ProjectContent &a, const ProjectContent &b)
{
    EXPECT_EQ(ProjectFile::Serialize(a), ProjectFile::Serialize(b));
}

TEST(ProjectFile, AnEmptyNewProjectIs1144BytesWithTheKnownStart)
{
    const Bytes bytes = ProjectFile::Serialize(emptyNewProject());
    ASSERT_EQ(bytes.size(), 1144u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 10), (Bytes{0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'K', 'e', 'y'}));
    EXPECT_EQ(bytes[10], 1);                                         // key 1's function
    EXPECT_EQ(std::string(bytes.begin() + 112, bytes.begin() + 121), "CEquation");
    // Entries take four bytes, low byte first. Key 24 has index 23, so its low byte is at 121 + 4
    // * 23 = 213.
    EXPECT_EQ(bytes[121 + 4 * 23], 23);                              // key 24 plays equation 23
    EXPECT_EQ(std::string(bytes.begin() + 223, bytes.begin() + 231), "COptions");
    EXPECT_EQ(bytes[231 + 4], 6);                                    // controlMode: key mode
    EXPECT_EQ(bytes[251], 0);                                        // empty externalBinPath
}

TEST(ProjectFile, TextsUseTheShortestLengthPrefix)
{
    // One byte serves lengths up to 254, because 0xFF announces a 16-bit length, low byte first:
    // 300 is 0x012C, written 2C 01. As a 16-bit length, 65534 would give FF FE FF, the very bytes
    // that open a 16-bit text, so it moves on to FF FF FF and a 32-bit length.
    EXPECT_EQ(prefixOf(254), (Bytes{0xFE}));
    EXPECT_EQ(prefixOf(255), (Bytes{0xFF, 0xFF, 0x00}));
    EXPECT_EQ(prefixOf(300), (Bytes{0xFF, 0x2C, 0x01}));
    EXPECT_EQ(prefixOf(65533), (Bytes{0xFF, 0xFD, 0xFF}));
    EXPECT_EQ(prefixOf(65534), (Bytes{0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}));
}

TEST(ProjectFile, RandomProjectsReadBackFieldForField)
{
    // A fixed seed gives the same twenty projects on each run, so a failing round can be repeated.
    std::mt19937 random(42);
    for (int round = 0; round < 20; ++round) {
        ProjectContent content;
        for (auto &function : content.keys.keyFunction)
            function = static_cast<std::int32_t>(random());
        for (auto &equation : content.keyEquations.equationNumber)
            equation = static_cast<std::int32_t>(random());
        content.options.controlMode = static_cast<std::int32_t>(random() % 7);
        content.options.backgroundMusic = static_cast<std::int32_t>(random() % 2);
        // Lengths from 0 to 69999 can reach all three prefix forms: one byte, 16-bit and 32-bit.
        content.options.externalBinPath.assign(random() % 70000, 'c');
        // The count is drawn once, before the loop starts, so 0 to 39 sounds are added and an
        // empty library can occur.
        for (int i = static_cast<int>(random() % 40); i > 0; --i)
            content.soundLibrary.addTail(randomSound(random));
        for (int i = static_cast<int>(random() % 300); i > 0; --i)
            content.equations[random() % kEquationCount].addTail(randomSound(random));
        content.backgroundMusicList.addTail(randomSound(random));

        ProjectContent readBack;
        Text error;
        ASSERT_TRUE(ProjectFile::Parse(ProjectFile::Serialize(content), readBack, error)) << error;
        expectSameContent(readBack, content);
        EXPECT_EQ(readBack.options.externalBinPath, content.options.externalBinPath);
    }
}

TEST(ProjectFile, ReadsSixteenBitTextsAsUtf8)
{
    Bytes bytes = ProjectFile::Serialize(emptyNewProject());
    // Replace the empty externalBinPath by a 16-bit text "é/中".
    const Bytes wide = {0xFF, 0xFE, 0xFF, 3, 0xE9, 0x00, '/', 0x00, 0x2D, 0x4E};
    // One zero byte goes out and ten bytes come in, so all that follows moves by nine. The records
    // behind the text line up only if the reader consumes exactly those ten.
    bytes.erase(bytes.begin() + 251);
    bytes.insert(bytes.begin() + 251, wide.begin(), wide.end());
    ProjectContent content;
    Text error;
    ASSERT_TRUE(ProjectFile::Parse(bytes, content, error)) << error;
    EXPECT_EQ(content.options.externalBinPath, "\xC3\xA9/\xE4\xB8\xAD");
    EXPECT_EQ(content.options.backgroundMusic, 0);
}

// Builds a file with a single entry, in the library or in playlist 7; kind 0 is a silence.
// Serialize writes names that Parse refuses, which is what lets the cases below be made this way.
Bytes projectWithSoundNamed(const std::string &name, bool inLibrary = true, std::int32_t kind = 1)
{
    ProjectContent content = emptyNewProject();
    CSound sound;
    sound.kind = kind;
    sound.name = name;
    (inLibrary ? content.soundLibrary : content.equations[7]).addTail(sound);
    return ProjectFile::Serialize(content);
}

TEST(ProjectFile, HostileFilesGiveAClearError)
{
    const Bytes good = ProjectFile::Serialize(emptyNewProject());
    Bytes hugeCount = good;
    hugeCount[256] = 0xFF; // library count 0x7FFFFFFF... after the options record
    hugeCount[257] = 0xFF;
    hugeCount[258] = 0xFF;
    hugeCount[259] = 0x7F;
    Bytes negativeCount = good;
    // Four bytes of 0xFF read as the signed number -1. The expected error names byte 260, the
    // position just after the count in bytes 256 to 259.
    std::fill(negativeCount.begin() + 256, negativeCount.begin() + 260, 0xFF); // library count -1
    Bytes wrongClass = good;
    wrongClass[9] = 'z';
    Bytes hugeText = good;
    hugeText[251] = 0xFF; // 0xFF 0xFFFF then a u32 length far past the end
    // Together with the 0xFF at 251 this makes FF FF FF and then the length 0x70000000, low byte
    // first: about 1.9 billion characters claimed by a file of 1150 bytes.
    hugeText.insert(hugeText.begin() + 252, {0xFF, 0xFF, 0x00, 0x00, 0x00, 0x70});

    const struct
    {
        const char *what;
        Bytes bytes;
        const char *errorPart;
    } cases[] = {
        {"empty", {}, "ends before the CKey record"},
        {"huge count", hugeCount, "more than the file can hold"},
        {"wrong class name", wrongClass, "found \"CKez\""},
        {"huge text", hugeText, "runs past the end"},
        {"parent folder", projectWithSoundNamed(".."), "\"..\" is not a plain file name"},
        {"path in name", projectWithSoundNamed("../../etc/passwd"), "not a plain file name"},
        {"backslash", projectWithSoundNamed("..\\x.wav"), "not a plain file name"},
        {"negative count", negativeCount, "count -1 is invalid (at byte 260)"},
        {"library sound without a name", projectWithSoundNamed(""), "A sound has an empty name"},
        {"library silence without a name", projectWithSoundNamed("", true, 0), "A sound has an empty name"},
        {"playlist sound without a name", projectWithSoundNamed("", false), "A sound has an empty name"},
    };
    for (const auto &c : cases) {
        ProjectContent content;
        Text error;
        EXPECT_FALSE(ProjectFile::Parse(c.bytes, content, error)) << c.what;
        EXPECT_NE(error.english().find(c.errorPart), std::string::npos) << c.what << ": " << error;
    }
    // A silence has no name: in a playlist that is its normal form.
    ProjectContent content;
    Text error;
    EXPECT_TRUE(ProjectFile::Parse(projectWithSoundNamed("", false, 0), content, error)) << error;
}

TEST(ProjectFile, EveryTruncationAndBitFlipIsRefusedOrReadSafely)
{
    ProjectContent content = emptyNewProject();
    // The two silences make some cuts and flips fall inside sound records, both in the library and
    // in a playlist.
    content.soundLibrary.addTail(CSound::Silence(5));
    content.equations[3].addTail(CSound::Silence(7));
    const Bytes good = ProjectFile::Serialize(content);
    for (std::size_t length = 0; length < good.size(); ++length) {
        ProjectContent readBack;
        Text error;
        // The loop ends one short of the full size, so each length is a real cut. The span shows
        // Parse the first bytes without copying them.
        EXPECT_FALSE(ProjectFile::Parse(std::span(good.data(), length), readBack, error)) << length;
        EXPECT_FALSE(error.empty());
    }
    std::mt19937 random(7);
    for (int flip = 0; flip < 2000; ++flip) {
        Bytes damaged = good;
        damaged[random() % damaged.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
        ProjectContent readBack;
        Text error;
        // The result is left unchecked because a flipped bit can still give a valid file, for
        // instance when it only changes a key's function number.
        ProjectFile::Parse(damaged, readBack, error); // must not crash or allocate wildly
    }
}

// A disk that fills up part-way through a save leaves the project file as it was; a project file
// reached through a symbolic link is saved to the link's target and the link stays.
TEST(ProjectFile, WritingKeepsTheOldFileOnAFullDiskAndFollowsLinks)
{
    test::TemporaryFolder folder;
    const auto file = folder / "p.vxproj";
    ProjectContent old = emptyNewProject();
    ProjectContent changed = emptyNewProject();
    changed.soundLibrary.addTail(CSound::Silence(5));
    Text error;
    ASSERT_TRUE(ProjectFile::Write(old, file, error)) << error;
    const Bytes oldBytes = ProjectFile::Serialize(old);
    // Space runs out at the first byte, inside the key table, and after 1144 bytes. The last still
    // fails because changed holds one silence more and so needs more room than the old file.
    for (std::size_t budget : {std::size_t(0), std::size_t(100), oldBytes.size()}) {
        test::FailingDevice disk(budget);
        EXPECT_FALSE(ProjectFile::Write(changed, file, error, &disk)) << budget;
        EXPECT_NE(error.english().find("No space left on device"), std::string::npos) << error;
        EXPECT_EQ(test::ReadFileBytes(file), oldBytes) << budget;
    }
    // A single entry means that no failed attempt left a partial file beside the project.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // The target is relative to the link's own folder, so Write has to resolve it from there and
    // not from the working directory.
    std::filesystem::create_symlink("p.vxproj", folder / "link.vxproj");
    ASSERT_TRUE(ProjectFile::Write(changed, folder / "link.vxproj", error)) << error;
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.vxproj"));
    EXPECT_EQ(test::ReadFileBytes(file), ProjectFile::Serialize(changed));
}

// Reading takes regular files only: a pipe would keep the program waiting for ever.
TEST(ProjectFile, ReadingRefusesAPipeOrAFolderAtOnce)
{
    test::TemporaryFolder folder;
    // Nothing opens this pipe for writing, so an ordinary blocking open for reading would hang the
    // test instead of failing it.
    ASSERT_EQ(::mkfifo((folder / "pipe.vxproj").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.vxproj");
    for (const auto &[name, says] : {std::pair{"pipe.vxproj", "it is a pipe"}, {"folder.vxproj", "it is a folder"}}) {
        ProjectContent content;
        Text error;
        EXPECT_FALSE(ProjectFile::Read(folder / name, content, error));
        EXPECT_NE(error.english().find(says), std::string::npos) << error;
    }
}

} // namespace
} // namespace vox
