/*
 * Runs the convert and load commands without a user interface: ScriptedPort hands out queued
 * answers to the dialogs and records the filters, rates and messages it was given. A test queues
 * its answers, runs the command, then checks the return value, the messages and the files or
 * library entries left behind. An empty queue acts as a cancelled dialog. The commands work on
 * real files in a temporary folder, so decoding, copying and refusals are exercised for real.
 */
#include "media/audiodecoder.h"
#include "editor/audio/convertcommand.h"
#include "editor/audio/loadsoundscommand.h"
#include "editor/audio/soundentry.h"

#include "tests/audio/soundfixtures.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace vox {
namespace {

using test::ScriptedPort;
using Texts = std::vector<std::string>;

constexpr const char *kIncompatible =
    "Incompatible sampling rate, pls change it in main menu before loading into the project!";

// A stereo 44100 Hz MP3 and a few short WAV files to choose from.
class ConvertCommandTest : public ::testing::Test
{
protected:
    // Leaves exactly two files, in.wav and in.mp3, in a folder made anew for each test; later
    // checks count directory entries against that.
    void SetUp() override
    {
        const auto tone = test::Tone(44100, 1.0, 440.0);
        test::WritePcmWav(folder / "in.wav", 44100, {tone, tone});
        ASSERT_TRUE(test::EncodeWithFfmpeg(folder / "in.wav", folder / "in.mp3"));
    }
    std::string path(const std::string &name) const { return (folder / name).string(); }

    test::TemporaryFolder folder;
    ScriptedPort port;
};

TEST_F(ConvertCommandTest, ConvertsAStereoMp3IntoALibraryReadyWav)
{
    // One answer for each dialog of the command: file, rate, then where to save.
    port.openAnswers.push_back(FileChoice::chosen({path("in.mp3")}));
    port.rateAnswers.push_back(8000);
    port.saveAnswers.push_back(path("out.wav"));
    EXPECT_TRUE(ConvertCommand(port).Run());

    EXPECT_EQ(port.openFilters,
              Texts{"Sound Files(*.wav,*.mp3,*.wma)|*.wav;*.mp3;*.wma|MP3 Files(*.mp3)|*.mp3|WMA Files(*.wma)|*.wma|"
                    "WAV Files(*.wav)|*.wav||"});
    EXPECT_EQ(port.saveFilters, Texts{"WAV Files(*.wav)|*.wav||"});
    ASSERT_EQ(port.offeredRates.size(), 1u);
    EXPECT_EQ(port.offeredRates[0].size(), 10u);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_EQ(port.messages[0].text, "MP3/WMA to WAV Convert OK!");

    // Building a library entry from the result shows that the output is mono, 16-bit, at the
    // chosen rate and still one second long, though the input was stereo at 44100 Hz.
    CSound entry;
    Text error;
    ASSERT_TRUE(MakeSoundEntry(path("out.wav"), "out.wav", entry, error)) << error;
    EXPECT_EQ(entry.sampleRate, 8000);
    EXPECT_EQ(entry.stereo, 0);
    EXPECT_EQ(entry.bitsPerSample, 16);
    EXPECT_EQ(entry.lengthMs, 1000);
    EXPECT_TRUE(IsStandardRate(path("out.wav")));
}

TEST_F(ConvertCommandTest, WorkRunsOnAnotherThreadAndStopsWhenCancelled)
{
    port.openAnswers.push_back(FileChoice::chosen({path("in.mp3")}));
    port.rateAnswers.push_back(16000);
    port.saveAnswers.push_back(path("out.wav"));
    // Ask, Work and Report are the stages of the command, called apart here. Ask and Report get
    // the port; Work gets just the request and a cancel flag, so it can run away from the thread
    // that shows the dialogs.
    const std::optional<ConvertRequest> request = ConvertCommand::Ask(port);
    ASSERT_TRUE(request);

    // The flag is set before the work starts, so the cancelled outcome does not depend on timing.
    std::atomic<bool> cancel{true};
    ConvertOutcome outcome;
    // join() makes the worker's write to `outcome` visible here before it is read.
    std::thread([&] { outcome = ConvertCommand::Work(*request, &cancel); }).join();
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::Cancelled);
    EXPECT_FALSE(std::filesystem::exists(path("out.wav")));
    ConvertCommand::Report(port, outcome);
    EXPECT_TRUE(port.messages.empty()) << "a cancelled conversion says nothing";

    cancel = false;
    std::thread([&] { outcome = ConvertCommand::Work(*request, &cancel); }).join();
    EXPECT_EQ(outcome.status, ConvertOutcome::Status::Converted);
    EXPECT_TRUE(IsStandardRate(path("out.wav")));
    ConvertCommand::Report(port, outcome);
    EXPECT_EQ(port.texts(), Texts{"MP3/WMA to WAV Convert OK!"});
}

TEST_F(ConvertCommandTest, CancellingAnyDialogEndsSilently)
{
    // `answered` counts the dialogs that get an answer; the next one finds an empty queue and
    // counts as cancelled. With 0 that is the file dialog, with 1 the rate dialog, with 2 the save
    // dialog, and only then is a save filter recorded.
    for (int answered = 0; answered < 3; ++answered) {
        ScriptedPort cancelling;
        if (answered > 0)
            cancelling.openAnswers.push_back(FileChoice::chosen({path("in.mp3")}));
        if (answered > 1)
            cancelling.rateAnswers.push_back(16000);
        EXPECT_FALSE(ConvertCommand(cancelling).Run());
        EXPECT_TRUE(cancelling.messages.empty());
        EXPECT_EQ(cancelling.saveFilters.size(), answered == 2 ? 1u : 0u);
    }
    // Just in.wav and in.mp3 from SetUp: no cancelled run left an output or temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST_F(ConvertCommandTest, FailureIsReportedAndWritesNothing)
{
    std::ofstream(folder / "notes.mp3") << "not a sound";
    // One input that cannot be decoded and one output that cannot be written, so both ends of the
    // work are covered.
    const struct
    {
        std::string input, output, says;
    } cases[] = {
        {"notes.mp3", "out.wav", "is not a sound file"},
        {"in.mp3", "no/such/folder/out.wav", "Cannot write"},
    };
    for (const auto &failing : cases) {
        ScriptedPort failingPort;
        failingPort.openAnswers.push_back(FileChoice::chosen({path(failing.input)}));
        failingPort.rateAnswers.push_back(22000);
        failingPort.saveAnswers.push_back(path(failing.output));
        EXPECT_FALSE(ConvertCommand(failingPort).Run());
        ASSERT_EQ(failingPort.messages.size(), 1u);
        EXPECT_EQ(failingPort.messages[0].icon, MessageIcon::Error);
        EXPECT_NE(failingPort.messages[0].text.find("Convert failed"), std::string::npos);
        EXPECT_NE(failingPort.messages[0].text.find(failing.says), std::string::npos) << failingPort.messages[0].text;
        EXPECT_FALSE(std::filesystem::exists(path(failing.output)));
    }
    // SetUp's two files and notes.mp3: the failed conversions left no partial file under another
    // name either.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);
}

// An open project with an empty sound folder, and WAV files at chosen rates outside it.
class LoadCommandTest : public ::testing::Test
{
protected:
    // The library starts empty and the project open, which loading needs. in/other lets a test
    // choose two files of the same name.
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "p.vxproj" / "p.vxproj.sound");
        std::filesystem::create_directories(folder / "in" / "other");
        workspace.projectOpen = true;
        workspace.soundFolderPath = (folder / "p.vxproj" / "p.vxproj.sound").string();
    }
    // Writes WAV data whatever the extension in `name`, by default at 22000 Hz, a rate that Load
    // accepts, and returns the path.
    std::string wav(const std::string &name, int rate = 22000)
    {
        const auto path = folder / "in" / name;
        test::WritePcmWav(path, rate, {test::Tone(rate, 0.1, 440.0)});
        return path.string();
    }
    void choose(std::vector<std::string> paths) { port.openAnswers.push_back(FileChoice::chosen(std::move(paths))); }
    std::vector<std::string> libraryNames() const
    {
        std::vector<std::string> names;
        for (const CSound &entry : workspace.soundLibrary)
            names.push_back(entry.name);
        return names;
    }
    bool inSoundFolder(const std::string &name) const
    {
        return std::filesystem::exists(workspace.soundFilePath(name));
    }

    test::TemporaryFolder folder;
    Workspace workspace;
    ScriptedPort port;
};

TEST_F(LoadCommandTest, CopiesEachFileAndAddsItsProperties)
{
    int refreshes = 0;
    choose({wav("a.wav", 22000), wav("b.wav", 8000)});
    EXPECT_TRUE(LoadSoundsCommand(workspace, port, [&] { ++refreshes; }).Run());

    EXPECT_EQ(port.openFilters, Texts{"Sound Files(*.wav,*.mp3,*.wma)|*.wav;*.mp3;*.wma|WAV Files(*.wav)|*.wav|"
                                      "MP3 Files(*.mp3)|*.mp3|WMA Files(*.wma)|*.wma||"});
    EXPECT_TRUE(port.messages.empty());
    // One refresh per file added, not one at the end of the load.
    EXPECT_EQ(refreshes, 2);
    ASSERT_EQ(libraryNames(), (Texts{"a.wav", "b.wav"}));
    // Entries count from 0, so this is the second file. Its rate differs from the first one's,
    // which would expose properties taken from the wrong file; 0.1 s gives 100 ms.
    const CSound &b = *workspace.soundLibrary.entryAt(1);
    EXPECT_EQ(b.kind, 1);
    EXPECT_EQ(b.path, workspace.soundFolderPath + "/b.wav");
    EXPECT_EQ(b.sampleRate, 8000);
    EXPECT_EQ(b.lengthMs, 100);
    EXPECT_EQ(b.stereo, 0);
    EXPECT_TRUE(inSoundFolder("a.wav") && inSoundFolder("b.wav"));
}

TEST_F(LoadCommandTest, FirstRefusedFileStopsTheLoad)
{
    // The load stops at the first refusal: a.wav before b.WAV stays, and c.wav after it is not
    // tried. b.WAV and f.mp3 hold the same sound data as the accepted a.wav, so their names alone
    // cause the refusal; d.wav and e.wav fail on their rates.
    const struct
    {
        std::vector<std::string> chosen;
        Texts loaded;
    } cases[] = {
        {{wav("a.wav"), wav("b.WAV"), wav("c.wav")}, {"a.wav"}},
        {{wav("d.wav", 44100)}, {}},
        {{wav("e.wav", 11025)}, {}},
        {{wav("f.mp3")}, {}},
    };
    for (const auto &load : cases) {
        // The fixture lives through the whole loop; clearing library and messages keeps one case
        // from affecting the next.
        workspace.soundLibrary.removeAll();
        port.messages.clear();
        choose(load.chosen);
        EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
        ASSERT_EQ(port.messages.size(), 1u) << load.chosen[0];
        EXPECT_EQ(port.messages[0].caption, "VoxBuilder");
        EXPECT_EQ(port.messages[0].text, kIncompatible);
        EXPECT_EQ(libraryNames(), load.loaded) << load.chosen[0];
    }
    EXPECT_FALSE(inSoundFolder("c.wav"));
}

// The encoder reads WAV files itself: a file it cannot read would leave a project that cannot be
// compiled, so Load refuses it naming why. A missing or empty file, a folder or a pipe is refused
// for what it is, at once. Nothing is copied.
TEST_F(LoadCommandTest, AFileTheEncoderCannotReadIsRefusedNamingWhy)
{
    // A good WAV file with the bytes at `offset` of its header replaced (little-endian `value`).
    const auto patched = [&](const std::string &name, std::size_t offset, std::uint32_t value, std::size_t width) {
        const std::string path = wav(name);
        std::vector<std::uint8_t> bytes = test::ReadFileBytes(path);
        // Lowest byte first: 65535 in 2 bytes becomes FF FF, and 0x7FFFFFFF in 4 bytes becomes FF
        // FF FF 7F.
        for (std::size_t i = 0; i < width; ++i)
            bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    const auto in = folder / "in";
    ASSERT_EQ(::mkfifo((in / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(in / "folder.wav");
    std::ofstream(in / "empty.wav").close();

    // Offsets in the plain 44-byte WAV header: 22 holds the channel count, 34 the bits per sample,
    // 40 the size of the data. long.wav thus claims far more data than the file has.
    const struct
    {
        std::string path;
        std::string says;
    } cases[] = {
        {patched("long.wav", 40, 0x7FFFFFFF, 4), "the file is cut short"},
        {patched("zero.wav", 34, 0, 2), "0-bit samples are not supported"},
        {patched("seven.wav", 34, 7, 2), "7-bit samples are not supported"},
        {patched("wide.wav", 22, 65535, 2), "65535 channels are not supported"},
        {(in / "missing.wav").string(), "not found"},
        {(in / "empty.wav").string(), "it is empty"},
        {(in / "folder.wav").string(), "it is a folder"},
        {(in / "pipe.wav").string(), "it is a pipe"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        port.messages.clear();
        choose({c.path});
        EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].caption, "VoxBuilder");
        // rfind with position 0 matches only at the start, so this tests that the message begins
        // with "Cannot ".
        EXPECT_EQ(port.messages[0].text.rfind("Cannot ", 0), 0u) << port.messages[0].text;
        EXPECT_NE(port.messages[0].text.find(c.path), std::string::npos) << port.messages[0].text;
        EXPECT_NE(port.messages[0].text.find(c.says), std::string::npos) << port.messages[0].text;
        EXPECT_TRUE(libraryNames().empty());
        EXPECT_TRUE(std::filesystem::is_empty(workspace.soundFolderPath));
    }
}

// A file where the sound folder should be would be replaced by the first copy: the load refuses
// and touches nothing.
TEST_F(LoadCommandTest, AFileInPlaceOfTheSoundFolderIsNeverOverwritten)
{
    // remove() can delete the folder because it is still empty, which frees the name for a plain
    // file.
    std::filesystem::remove(workspace.soundFolderPath);
    std::ofstream(workspace.soundFolderPath) << "precious";
    choose({wav("a.wav")});
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    EXPECT_EQ(port.texts(), Texts{"The sound folder " + workspace.soundFolderPath + " is not a folder. Nothing was loaded."});
    EXPECT_EQ(test::ReadFileBytes(workspace.soundFolderPath), (std::vector<std::uint8_t>{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_TRUE(libraryNames().empty());
}

TEST_F(LoadCommandTest, SameNameFromAnyFolderIsLoadedAlready)
{
    choose({wav("a.wav")});
    ASSERT_TRUE(LoadSoundsCommand(workspace, port).Run());
    // A new name, a name already in the library but from a different folder, then another new one:
    // the load keeps g.wav, stops at the duplicate and does not reach h.wav.
    choose({wav("g.wav"), wav("other/a.wav"), wav("h.wav")});
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_EQ(port.messages[0].text, "Sound file loaded already!");
    EXPECT_EQ(libraryNames(), (Texts{"a.wav", "g.wav"}));
    EXPECT_FALSE(inSoundFolder("h.wav"));
}

TEST_F(LoadCommandTest, LibraryFullAt510)
{
    // Fills all but one of the 510 places, so a.wav takes the last and b.wav meets a full library.
    // These entries exist in memory only, with no files behind them.
    for (int i = 0; i < 509; ++i) {
        CSound entry;
        entry.kind = 1;
        entry.name = "n" + std::to_string(i) + ".wav";
        workspace.soundLibrary.addTail(entry);
    }
    choose({wav("a.wav"), wav("b.wav"), wav("c.wav")});
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    EXPECT_EQ(port.texts(), Texts{"Sound Library full!"});
    EXPECT_EQ(workspace.soundLibrary.count(), 510);
    EXPECT_EQ(workspace.soundLibrary.entryAt(509)->name, "a.wav");
    EXPECT_FALSE(inSoundFolder("b.wav")); // refused before it was copied: nothing left behind
    EXPECT_FALSE(inSoundFolder("c.wav"));

    // Full before the dialog: no dialog at all.
    port.messages.clear();
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    EXPECT_EQ(port.texts(), Texts{"Sound Library full!"});
    // The one recorded filter comes from the first run, which proves that the second opened no
    // dialog.
    EXPECT_EQ(port.openFilters.size(), 1u);
}

TEST_F(LoadCommandTest, DialogFailureCancelAndCopyFailure)
{
    // A failed dialog differs from a cancelled one: it gets a message.
    port.openAnswers.push_back(FileChoice::failed());
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    EXPECT_EQ(port.texts(), Texts{"Try add fewer files!"});

    port.messages.clear();
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run()); // cancelled: nothing said
    EXPECT_TRUE(port.messages.empty());

    // The copy fails: the user sees why, the file is not added, the load goes on.
    std::filesystem::create_directory(workspace.soundFilePath("a.wav"));
    choose({wav("a.wav"), wav("b.wav")});
    // Run() returns false although b.wav was added: one failed copy is enough.
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].caption, "Error");
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(libraryNames(), Texts{"b.wav"});

    // With no project open nothing is added, even though a file is queued.
    workspace.projectOpen = false;
    choose({wav("c.wav")});
    EXPECT_FALSE(LoadSoundsCommand(workspace, port).Run());
    EXPECT_EQ(libraryNames(), Texts{"b.wav"});
}

} // namespace
} // namespace vox
