/*
 * Runs the library sound tools on real files in a temporary folder and checks both the file and
 * the workspace records that describe it. Plan reads a library sound and gives a SoundEditPlan
 * whose bytes are produced on demand; Apply writes them over the copy and brings the recorded
 * lengths up to date. A plan is therefore good only until its sound changes. Each test builds its
 * own LibraryFixture, so no edit carries over to another test.
 */
#include "editor/soundtools/librarysoundtools.h"

#include "tests/soundtools/pcmfixture.h"
#include "tests/support/testpaths.h"

#include "common/savefile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vox {
namespace {

// A workspace whose library holds one sound, 300 ms of silence either side of a 1 s tone, used
// twice in equation 3 and once as background music.
struct LibraryFixture
{
    test::TemporaryFolder folder;
    Workspace workspace;
    // 8-bit stereo at 10000 Hz: a frame takes 2 bytes and 1 ms is 10 frames.
    test::PcmFormat format{8, false, 2, 10000};

    LibraryFixture()
    {
        workspace.soundFolderPath = folder.path().string();
        const std::string path = workspace.soundFilePath("a.wav");
        Text writeError;
        // A fatal ASSERT cannot be used in a constructor, so a failed write is recorded here and
        // the test goes on.
        EXPECT_TRUE(SaveFile::writeWhole(path, test::PcmWavBytes(format, test::TonePadded(format, 300, 1000, 300, 0.3, 1000.0)),
                                         writeError));
        CSound entry;
        entry.kind = CSound::kSoundFile;
        entry.path = path;
        entry.name = "a.wav";
        entry.sampleRate = format.rate;
        entry.bitsPerSample = 8;
        entry.stereo = 1;
        // 300 + 1000 + 300 ms, in step with the file written above.
        entry.lengthMs = 1600;
        workspace.soundLibrary.addTail(entry);
        workspace.equations[3].addTail(CSound::Silence(20));
        workspace.equations[3].addTail(entry);
        workspace.equations[3].addTail(entry);
        workspace.backgroundMusicList.addTail(entry);
    }
};

TEST(LibrarySoundTools, TrimRewritesTheCopyAndEveryUseTakesTheNewLength)
{
    LibraryFixture f;
    const std::vector<std::uint8_t> original = test::ReadFileBytes(f.workspace.soundFilePath("a.wav"));
    LibrarySoundTools tools(f.workspace);
    SoundEditPlan plan;
    Text error;
    ASSERT_TRUE(tools.Plan(0, SoundTool::Trim, SoundToolSettings{}, plan, error)) << error;
    // Collected before Apply, because the writer reads the sound again and would fail once the
    // copy has been rewritten.
    const std::vector<std::uint8_t> trimmed = test::WrittenBytes(plan.bytes);
    ASSERT_TRUE(tools.Apply(0, plan, error)) << error;

    EXPECT_EQ(test::ReadFileBytes(f.workspace.soundFilePath("a.wav")), trimmed);
    // The 1000 ms tone plus a pad of 10 ms kept at either end.
    EXPECT_EQ(f.workspace.soundLibrary.entryAt(0)->lengthMs, 1020);
    EXPECT_EQ(f.workspace.equations[3].entryAt(0)->lengthMs, 20); // the silence is no use of the sound
    EXPECT_EQ(f.workspace.equations[3].entryAt(1)->lengthMs, 1020);
    EXPECT_EQ(f.workspace.equations[3].entryAt(2)->lengthMs, 1020);
    EXPECT_EQ(f.workspace.backgroundMusicList.entryAt(0)->lengthMs, 1020);

    // The plan reads its sound again to write it: once the copy has changed, it writes nothing.
    EXPECT_FALSE(tools.Apply(0, plan, error));
    EXPECT_NE(error.english().find("changed while it was being read"), std::string::npos) << error;
    EXPECT_EQ(test::ReadFileBytes(f.workspace.soundFilePath("a.wav")), trimmed);
}

// Nothing outside the project is written: a copy that is a link is replaced by the edited file,
// and a sound folder that is a link is refused.
TEST(LibrarySoundTools, AnEditNeverWritesThroughALink)
{
    LibraryFixture f;
    const std::filesystem::path outside = f.folder / "outside";
    std::filesystem::create_directory(outside);
    const std::filesystem::path copy = f.workspace.soundFilePath("a.wav");
    std::filesystem::rename(copy, outside / "a.wav");
    // The link takes the name the sound had, so Plan reads the original through it, while Apply
    // has to put a regular file in the place of the link.
    std::filesystem::create_symlink(outside / "a.wav", copy);
    const std::vector<std::uint8_t> original = test::ReadFileBytes(outside / "a.wav");

    LibrarySoundTools tools(f.workspace);
    SoundEditPlan plan;
    Text error;
    ASSERT_TRUE(tools.Plan(0, SoundTool::Trim, SoundToolSettings{}, plan, error)) << error;
    const std::vector<std::uint8_t> trimmed = test::WrittenBytes(plan.bytes);
    ASSERT_TRUE(tools.Apply(0, plan, error)) << error;
    EXPECT_FALSE(std::filesystem::is_symlink(copy));
    EXPECT_EQ(test::ReadFileBytes(copy), trimmed);
    EXPECT_EQ(test::ReadFileBytes(outside / "a.wav"), original);

    Workspace linked = f.workspace;
    linked.soundFolderPath = (f.folder / "linked").string();
    std::filesystem::create_directory_symlink(outside, linked.soundFolderPath);
    LibrarySoundTools throughLink(linked);
    // Planning only reads, so it succeeds through the linked folder; the refusal has to come from
    // Apply.
    ASSERT_TRUE(throughLink.Plan(0, SoundTool::Trim, SoundToolSettings{}, plan, error)) << error;
    EXPECT_FALSE(throughLink.Apply(0, plan, error));
    EXPECT_NE(error.english().find("symbolic link"), std::string::npos) << error;
    EXPECT_EQ(test::ReadFileBytes(outside / "a.wav"), original);
}

TEST(LibrarySoundTools, FiguresAndFailures)
{
    LibraryFixture f;
    LibrarySoundFigures figures;
    Text error;
    ASSERT_TRUE(MeasureLibrarySound(f.workspace, 0, SoundToolSettings{}, figures, error)) << error;
    // 580 ms fewer at 10000 Hz, 42 bytes per 65 samples.
    EXPECT_NEAR(figures.trimSavesBytes, 10000 * 0.58 / 65 * 42, 1.0);

    // The library holds one entry, so index 1 is past its end and has to be reported as a failure.
    EXPECT_FALSE(MeasureLibrarySound(f.workspace, 1, SoundToolSettings{}, figures, error));
    std::filesystem::remove(f.workspace.soundFilePath("a.wav"));
    LibrarySoundTools tools(f.workspace);
    SoundEditPlan plan;
    // The record is still in the library but its file is gone, so the error has to name the sound.
    EXPECT_FALSE(tools.Plan(0, SoundTool::Level, SoundToolSettings{}, plan, error));
    EXPECT_NE(error.english().find("a.wav"), std::string::npos) << error;
}

} // namespace
} // namespace vox
