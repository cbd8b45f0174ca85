/*
 * Converts sounds and pictures, packs them into one file and writes that file to flash, checking
 * the user's messages as well as the bytes. The fixture gives PackWriteCommand real converter
 * libraries, a port that collects message boxes and a view that records status lines, progress and
 * flash writes. A run goes through the settings checks, the audio files, the pictures, packing,
 * the flash size check and the write; the refusal tests stop it at one of these and look at what
 * was left behind. The later tests take the same path through the vxtool program with a simulated
 * programmer, and the last one loads the converters from QuickBurner's own folder.
 */
#include "burner/pack/converterlibraries.h"
#include "burner/pack/packconverter.h"
#include "burner/pack/packedimagereader.h"
#include "burner/pack/packwritecommand.h"
#include "burner/pack/packwriterview.h"
#include "common/programfolder.h"
#include "tests/burner/simenvironment.h"
#include "tests/pack/packfixtures.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

using namespace qb;
using qb::test::FileBytes;

namespace {

// Records what Write shows; the flash write copies the packed file and answers `flashAnswer`.
class RecordingView : public PackWriterView
{
public:
    // The line is stored before the hook runs, so a hook that cancels still leaves its own line in
    // the record.
    void statusLine(const std::string &text) override
    {
        lines.push_back(text);
        // Calling an empty std::function throws, and most tests set no hook.
        if (onLine)
            onLine(text);
    }
    void setBusy(bool on) override { busy.push_back(on); }
    void filesConverted(std::size_t done, std::size_t total) override { converted.push_back({done, total}); }
    std::optional<vox::FlashSize> flashSize() const override { return flash; }
    // The file is read during the call, so the record keeps the bytes as they were handed over
    // even if a later run replaces or removes the file. The note is filled in whatever the answer
    // is.
    bool writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t start,
                      std::string &note) override
    {
        flashWrites.push_back({memoryType, start, FileBytes(packedFile)});
        note = flashNote;
        return flashAnswer;
    }

    struct FlashWrite
    {
        int memoryType;
        std::uint32_t start;
        std::vector<std::uint8_t> bytes;
    };
    std::string flashNote;
    std::vector<std::string> lines;
    std::function<void(const std::string &)> onLine;
    std::vector<bool> busy;
    // Pairs of files done and files in total, in the order reported.
    std::vector<std::pair<std::size_t, std::size_t>> converted;
    std::vector<FlashWrite> flashWrites;
    bool flashAnswer = true;
    // Large enough for the packs of the other tests; nullopt plays a user who has chosen no flash
    // size.
    std::optional<vox::FlashSize> flash = vox::FlashSize::Mbit64;
};

// The members depend on their order, because C++ initialises them as declared: the folder before
// the paths inside it, and the converters, port, view and temporary path before the command that
// is built from them.
class PackWriteCommandTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // converters.
        ASSERT_TRUE(converters.Load(port));
        std::filesystem::create_directory(sources);
        std::filesystem::create_directory(temporary);
        qb::test::WriteToneWav(sources / "tone.WAV"); // the extension in any letter case
        qb::test::WritePng(sources / "pic.png", 2, 2, std::vector<std::uint8_t>(16, 0x80));
        // Neither a sound nor a picture: the failure test lists it as both, and the first test
        // checks that it is left alone.
        qb::test::WriteBytes(sources / "notes.txt", {'h', 'i'});
        settings.audioFiles = {(sources / "tone.WAV").string()};
        settings.imageFiles = {(sources / "pic.png").string()};
        // The audio start keeps its default of 0, which leaves the first 64 KiB of the pack to the
        // audio.
        settings.imageStartAddress = 0x10000;
    }

    // Reads the fixture's settings at the moment of the call, so a test changes them first and
    // then calls this.
    bool write() { return command.WriteImages(settings, packed); }

    vox::test::TemporaryFolder folder;
    std::filesystem::path sources = folder / "sources";
    std::filesystem::path temporary = folder / "tmp";
    // Inside the temporary folder, so a finished run leaves this one file there and a failed one
    // leaves the folder empty.
    std::filesystem::path packed = PackWriteCommand::PackedFilePath(temporary);
    vox::test::ScriptedPort port;
    RecordingView view;
    // Constructing it is not enough: SetUp loads the libraries before a test uses the command.
    ConverterLibraries converters{vox::ProgramFolder()};
    PackWriteCommand command{converters, port, view, temporary};
    PackSettings settings;
};

} // namespace

TEST_F(PackWriteCommandTest, ConvertsPacksAndWritesWithoutTouchingTheSourceFolder)
{
    settings.audioFiles.push_back(settings.audioFiles.front()); // a file listed twice is packed twice
    settings.memoryType = PackSettings::Hx3f;
    settings.audioStartAddress = 0x100;
    ASSERT_TRUE(write()) << command.errorString();

    // A successful run opens no message box; it speaks through the status lines alone.
    EXPECT_TRUE(port.messages.empty());
    // Files are named without their folder, audio before pictures, and the file listed twice gets
    // two lines.
    EXPECT_EQ(view.lines, (std::vector<std::string>{"Converting tone.WAV...", "Converting tone.WAV...",
                                                    "Converting pic.png...", "Packaging image files...",
                                                    "Packag image success.", "Writing image files to flash...",
                                                    "Writing image files to flash success."}));
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
    // The total counts both lists together: two sounds and one picture make 3, reported after each
    // file.
    EXPECT_EQ(view.converted, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 3}, {2, 3}, {3, 3}}));
    ASSERT_EQ(view.flashWrites.size(), 1u);
    EXPECT_EQ(view.flashWrites[0].memoryType, PackSettings::Hx3f);
    EXPECT_EQ(view.flashWrites[0].start, 0x100u);

    // Parses the bytes that reached the flash write, not the file on disk, so the test covers what
    // the module would receive.
    PackedImageReport report;
    std::string error;
    ASSERT_TRUE(PackedImageReader::Parse(view.flashWrites[0].bytes, report, error)) << error;
    EXPECT_EQ(report.audioStart, 0x100u);
    ASSERT_EQ(report.clips.size(), 2u);
    EXPECT_EQ(report.clips[0].size, report.clips[1].size);
    EXPECT_EQ(report.clips[0].formatCode, 0); // APM
    EXPECT_EQ(report.pictureCount, 1);
    // Offsets in the packed file count from the audio start, because the file is written from that
    // address: flash address 0x10000 lies at offset 0xFF00 when the audio starts at 0x100.
    EXPECT_EQ(report.pictureCountOffset, 0x10000u - 0x100);
    EXPECT_TRUE(report.problems.empty());

    // No converted or intermediate file beside the sources, and no work folder left behind.
    EXPECT_EQ(vox::test::NamesIn(sources), (std::vector<std::string>{"notes.txt", "pic.png", "tone.WAV"}));
    EXPECT_EQ(vox::test::NamesIn(temporary), (std::vector<std::string>{"PackedImageFile.bin"}));
}

TEST_F(PackWriteCommandTest, MdmClipsCarryFormatCodeTwo)
{
    // Written in lower case here, while the settings store test uses "MDM": the letter case of the
    // format name does not matter.
    settings.speechFormat = "mdm";
    // One list may be empty; the command refuses only when both are.
    settings.imageFiles.clear();
    ASSERT_TRUE(write()) << command.errorString();
    ASSERT_EQ(view.flashWrites.size(), 1u);
    // Looks at the raw byte instead of the parser's report, so an error shared by the packer and
    // the parser would still show.
    EXPECT_EQ(view.flashWrites[0].bytes[2], 0x50);
}

TEST_F(PackWriteCommandTest, RefusalsComeBeforeAnyWork)
{
    struct Case
    {
        const char *name;
        void (*change)(PackSettings &);
        const char *caption;
        const char *text;
    };
    // Each row breaks one rule, except "odd audio start", which makes both addresses odd: the
    // audio message is expected, so the audio address is checked first. The two rates are the
    // nearest values outside 1 to 65535.
    const Case cases[] = {
        {"empty lists", [](PackSettings &s) { s.audioFiles.clear(), s.imageFiles.clear(); }, "Error",
         "No audio or image file in the list windows."},
        {"odd audio start", [](PackSettings &s) { s.audioStartAddress = 0x1001, s.imageStartAddress = 3; }, "Warning",
         "Audio start address can't be odd value."},
        {"odd image start", [](PackSettings &s) { s.imageStartAddress = 0x1001; }, "Warning",
         "Image start address can't be odd value."},
        {"no memory type", [](PackSettings &s) { s.memoryType = 3; }, "Warning", "Choose a memory type first."},
        {"rate 0", [](PackSettings &s) { s.sampleRate = 0; }, "Warning", "Sample rate must be 1 to 65535 Hz."},
        {"rate 65536", [](PackSettings &s) { s.sampleRate = 65536; }, "Warning", "Sample rate must be 1 to 65535 Hz."},
    };
    for (const Case &c : cases) {
        // A fresh copy for each row, so one row's change does not carry into the next.
        PackSettings changed = settings;
        c.change(changed);
        // Without this the count below would include the messages of earlier rows.
        port.messages.clear();
        EXPECT_FALSE(command.WriteImages(changed, packed)) << c.name;
        ASSERT_EQ(port.messages.size(), 1u) << c.name;
        EXPECT_EQ(port.messages[0].caption, c.caption) << c.name;
        EXPECT_EQ(port.messages[0].text, c.text) << c.name;
    }
    // Checked after all the rows: not one refusal showed a status line, wrote to flash or left a
    // file in the temporary folder.
    EXPECT_TRUE(view.lines.empty());
    EXPECT_TRUE(view.flashWrites.empty());
    EXPECT_TRUE(vox::test::NamesIn(temporary).empty());
}

TEST_F(PackWriteCommandTest, AFailedConversionStopsAndCleansUp)
{
    // Each row puts the text file in one of the two lists. In the second row the sound converts
    // well before the picture fails, so there is already a converted file to clean up.
    for (const auto &[audio, image, text] :
         {std::tuple{"notes.txt", "pic.png", "Convert audio file fail."},
          std::tuple{"tone.WAV", "notes.txt", "Convert image file fail."}}) {
        settings.audioFiles = {(sources / audio).string()};
        settings.imageFiles = {(sources / image).string()};
        port.messages.clear();
        EXPECT_FALSE(write());
        // The message names the file and why, as vxtool prints it.
        ASSERT_EQ(port.texts(), std::vector<std::string>{text + ("\n" + command.errorString())});
        // The error names the file that failed, not the good one listed beside it.
        EXPECT_NE(command.errorString().find("notes.txt"), std::string::npos) << command.errorString();
        // Checked inside the loop, because the second row would otherwise hide what the first one
        // left.
        EXPECT_TRUE(vox::test::NamesIn(temporary).empty());
    }
    EXPECT_TRUE(view.flashWrites.empty());
}

// Write's conversions on a worker: their reports go where setProgress says, and a cancel stops
// them before the next file, quietly, with nothing packed or left behind.
TEST_F(PackWriteCommandTest, ConversionsReportToTheirProgressAndStopWhenCancelled)
{
    // A second recorder beside the fixture's view, so the test can tell which of the two got the
    // reports.
    RecordingView progress;
    std::atomic<bool> cancel{false};
    command.setProgress(progress);
    // The command gets the flag's address, so the flag has to live for as long as the conversions
    // run.
    command.setCancel(&cancel);
    progress.onLine = [&](const std::string &line) {
        if (line == "Converting pic.png...")
            cancel = true; // while the first picture converts: the second is not begun
    };
    // The cancel arrives during the first picture and takes effect before the next file, so a
    // second picture is needed for it to stop anything.
    settings.imageFiles.push_back(settings.imageFiles.front());
    // The check is called apart from the conversions here; WriteImages, used by the other tests,
    // does it all in one call.
    ASSERT_TRUE(command.CheckWrite(settings));
    EXPECT_EQ(command.ConvertAndPack(settings, packed), PackWriteCommand::Outcome::Cancelled);
    // The picture in hand is finished, but there is no second "Converting pic.png..." and no
    // packaging line.
    EXPECT_EQ(progress.lines, (std::vector<std::string>{"Converting tone.WAV...", "Converting pic.png..."}));
    EXPECT_TRUE(view.lines.empty());
    // A cancel is an outcome of its own, not an error, so no message box opens.
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(vox::test::NamesIn(temporary).empty());
}

TEST_F(PackWriteCommandTest, AFailedPackLeavesNoPackedFile)
{
    // Put there so the test can show that a failed run removes an older result too; left in place,
    // it could be taken for the new pack.
    qb::test::WriteBytes(packed, {1, 2, 3}); // an earlier Write's
    settings.audioFiles.clear();
    settings.imageStartAddress = 0; // the pictures would start on the audio count
    EXPECT_FALSE(write());
    // The overlap is told under the message.
    ASSERT_EQ(port.texts().size(), 1u);
    // The first line says which step failed and the second gives the cause from errorString.
    EXPECT_EQ(port.texts()[0], "Pack image file fail.\n" + command.errorString());
    EXPECT_NE(command.errorString().find("inside the audio data"), std::string::npos) << command.errorString();
    EXPECT_FALSE(std::filesystem::exists(packed));
    EXPECT_TRUE(view.flashWrites.empty());
}

TEST_F(PackWriteCommandTest, AClipTheModuleCannotReachIsRefusedByName)
{
    // The first clip starts just below 0x400000; the second would start beyond it.
    settings.audioStartAddress = 0x3FFFE0;
    // The start address leaves 0x20 bytes, 32 in decimal, below 0x400000. The first clip still
    // starts under the limit, and its length pushes the second one over.
    settings.audioFiles = {(sources / "tone.WAV").string(), (sources / "tone.WAV").string()};
    settings.imageFiles.clear();
    EXPECT_FALSE(write());
    // The message box names the file, while errorString names the clip by its number, counted from
    // 1. With one file listed twice, only the number tells the two apart.
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Pack image file fail.\ntone.WAV would start beyond the module's "
                                                     "audio range (flash address 0x400000 and above)."});
    EXPECT_NE(command.errorString().find("Audio clip 2"), std::string::npos) << command.errorString();
    EXPECT_FALSE(std::filesystem::exists(packed));

    // With the second clip gone, the same start address is accepted: the one clip left starts
    // below the limit.
    settings.audioFiles.pop_back();
    port.messages.clear();
    EXPECT_TRUE(write()) << command.errorString();
}

// A packed image the flash cannot hold from the audio start is refused before the programmer
// is touched, naming both sizes.
TEST_F(PackWriteCommandTest, APackTheFlashCannotHoldIsRefusedBeforeTheWrite)
{
    settings.imageStartAddress = 0x40000; // 256 KiB: the picture ends past a 2M flash
    // 2 Mbit are 262144 bytes, or 0x40000, so the picture would start exactly where this flash
    // ends.
    view.flash = vox::FlashSize::Mbit2;
    EXPECT_FALSE(write());
    // The refusal comes after packing and keeps the packed file, which is why its size can be read
    // here.
    const std::uintmax_t size = std::filesystem::file_size(packed);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"The packed image (" + std::to_string(size) +
                                                     " bytes) does not fit in the 2M flash: from the audio start "
                                                     "address 0x000000 there is room for 262144 bytes. Nothing was written."});
    EXPECT_TRUE(view.flashWrites.empty());

    // It fits a larger flash, but not from an audio start near its end.
    view.flash = vox::FlashSize::Mbit4;
    // 4 Mbit are 0x80000 bytes, so 0x80000 - 0x70000 = 0x10000, or 65536 bytes, are left. What
    // counts is the room from the audio start, not the size of the whole flash.
    settings.audioStartAddress = 0x70000;
    settings.imageStartAddress = 0x78000;
    port.messages.clear();
    EXPECT_FALSE(write());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find("from the audio start address 0x070000 there is room for 65536 bytes"),
              std::string::npos)
        << port.messages[0].text;
    // With no size chosen the fit cannot be judged, so the command asks for one instead of
    // assuming a default.
    view.flash = std::nullopt;
    port.messages.clear();
    EXPECT_FALSE(write());
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Choose a flash size first."});
    EXPECT_TRUE(view.flashWrites.empty());
}

TEST_F(PackWriteCommandTest, AFailedFlashWriteLeavesTheWritingStatus)
{
    view.flashAnswer = false;
    EXPECT_FALSE(write());
    // The success line is missing, so the last status is still the one shown before the write
    // began.
    EXPECT_EQ(view.lines.back(), "Writing image files to flash...");
    // The pack itself was good and stays on disk; only the flash step failed.
    EXPECT_TRUE(std::filesystem::exists(packed));
}

TEST(VxtoolPack, WritesThroughTheSimulatedProgrammer)
{
    qb::test::SimEnvironment environment; // RK4500_PROGRAMMER=sim:<chip in the test folder>
    const auto wav = environment.folder() / "hello.wav";
    const auto png = environment.folder() / "logo.png";
    qb::test::WriteToneWav(wav);
    qb::test::WritePng(png, 4, 2, std::vector<std::uint8_t>(32, 0x40));
    const auto packedFile = environment.folder() / "pack.bin";

    const auto done = qb::test::RunVxtool(environment, "pack --audio '" + wav.string() + "' --image '" + png.string()
                                                           + "' --audio-start 0x2000 --image-start 0x8000 -o '"
                                                           + packedFile.string() + "' --write --memory spi");
    ASSERT_EQ(done.exitCode, 0) << done.out << done.err;
    EXPECT_NE(done.out.find("Writing image files to flash success."), std::string::npos) << done.out;

    const auto pack = FileBytes(packedFile);
    const auto chip = FileBytes(environment.chipFile());
    // Guards the comparison below, which would read past the end of a shorter chip file.
    ASSERT_GE(chip.size(), 0x2000 + pack.size());
    // The packed file lands unchanged at the audio start address, here 0x2000.
    EXPECT_TRUE(std::equal(pack.begin(), pack.end(), chip.begin() + 0x2000));

    // inspect is given nothing but the packed file, so both addresses it prints must come from the
    // file's own contents.
    const auto inspected = qb::test::RunVxtool(environment, "inspect '" + packedFile.string() + "'");
    EXPECT_EQ(inspected.exitCode, 0) << inspected.out;
    EXPECT_NE(inspected.out.find("written to flash from 0x002000"), std::string::npos) << inspected.out;
    EXPECT_NE(inspected.out.find("image start address 0x008000"), std::string::npos) << inspected.out;

    // Into a flash too small from the start address: refused, and the module keeps its contents.
    const auto refused = qb::test::RunVxtool(environment, "pack --audio '" + wav.string() + "' --image '" + png.string()
                                                              + "' --audio-start 0x3C000 --image-start 0x3E000 -o '"
                                                              + (environment.folder() / "big.bin").string() + "' --write --flash 2M");
    // A 2M flash ends at 0x40000, so from 0x3C000 there are 0x4000, or 16384, bytes left.
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("does not fit in the 2M flash: from the audio start address 0x03C000 there is room "
                               "for 16384 bytes. Nothing was written."),
              std::string::npos)
        << refused.err;
    // Compared with the chip as the first run left it, so even a partial erase would show.
    EXPECT_EQ(FileBytes(environment.chipFile()), chip);
}

// pack --write knows the chip on the programmer: a pack that fits the chosen 64M but not the 2M
// chip from its start address is refused before anything is erased; a byte that lands flipped
// is found by the read-back, and no success is printed then.
TEST(VxtoolPack, TheChipDecidesAndEveryWriteIsReadBack)
{
    qb::test::SimEnvironment environment;
    environment.set("RK4500_SIM_SIZE", "2M");
    const auto wav = environment.folder() / "hello.wav";
    qb::test::WriteToneWav(wav);
    // 262144 bytes fill the 2M chip. A pattern, unlike blank flash, makes an erase visible.
    const auto module = qb::test::PatternBytes(262144, 6);
    environment.write("chip.bin", module);
    // Ends with the option name and a space; each run below appends its own address.
    const std::string pack = "pack --audio '" + wav.string() + "' -o '" + (environment.folder() / "pack.bin").string()
        + "' --write --flash 64M --audio-start ";

    // Only 0x1000 bytes, 4096 in decimal, remain on the 2M chip from here, while the chosen 64M
    // has ample room. The refusal therefore comes from the chip's real size.
    const auto refused = qb::test::RunVxtool(environment, pack + "0x3F000");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The image does not fit the chip on the programmer"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.out.find("flash success"), std::string::npos) << refused.out;
    EXPECT_EQ(FileBytes(environment.chipFile()), module) << "nothing erased";

    const auto written = qb::test::RunVxtool(environment, pack + "0x1000");
    ASSERT_EQ(written.exitCode, 0) << written.err;
    const std::size_t verified = written.out.find("Verified: ");
    // find returns npos, the largest value, when the text is missing, so this has to hold before
    // the two positions are compared.
    ASSERT_NE(verified, std::string::npos) << written.out;
    EXPECT_LT(verified, written.out.find("Writing image files to flash success.")) << written.out;

    // The fault takes a decimal address: 0x1000 + 100 = 4196, which the error below prints as
    // 0x001064. It lies inside the pack, so the read-back covers it.
    environment.set("RK4500_SIM_FAULTS", "flip-byte=" + std::to_string(0x1000 + 100));
    const auto flipped = qb::test::RunVxtool(environment, pack + "0x1000");
    EXPECT_EQ(flipped.exitCode, 1);
    EXPECT_EQ(flipped.out.find("flash success"), std::string::npos) << flipped.out;
    EXPECT_NE(flipped.err.find("Verify failed at address 0x001064"), std::string::npos) << flipped.err;
    EXPECT_NE(flipped.err.find("1 byte differs"), std::string::npos) << flipped.err;
}

// QuickBurner's folder links to the program folder's libraries, one copy of each, and they load
// from there: ToneCodec reads an MP3 through VoxMedia, which it finds beside the link.
TEST(QuickBurnerFolder, LinksToTheProgramFolderLibrariesThatLoadAndConvert)
{
    const std::filesystem::path folder = vox::ProgramFolder() / "Quick_Burner";
    // A build without the windows has no such program; the test is then skipped, not failed.
    if (!std::filesystem::exists(folder / "quickburner"))
        GTEST_SKIP() << "built without the windows";
    for (const char *name : {"libHX3301HidDriver.so", "libToneCodec.so", "libPictureKit.so", "libVoxMedia.so"}) {
        // A copied library would fail this check and a link to some other file would fail the next
        // one.
        EXPECT_TRUE(std::filesystem::is_symlink(folder / name)) << name;
        EXPECT_TRUE(std::filesystem::equivalent(folder / name, vox::ProgramFolder() / name)) << name;
    }
    vox::test::ScriptedPort port;
    // Loads through the links, not from the program folder, since finding VoxMedia from there is
    // the point of the test.
    ConverterLibraries converters(folder);
    ASSERT_TRUE(converters.Load(port)) << testing::PrintToString(port.texts());
    vox::test::TemporaryFolder scratch;
    const std::string mp3 = (scratch / "tone.mp3").string();
    // Converts a copy, because the outputs are named after the input and would otherwise land in
    // the source tree.
    std::filesystem::copy_file(vox::test::SourceDir() / "tests/data/pack/apm-sounds/tone.mp3", mp3);
    PackConverter converter(converters.audioConverter(), converters.imageConverter(), "APM");
    EXPECT_TRUE(converter.ConvertAudioFile(mp3, mp3 + ".apm", mp3 + ".rbf", 8000)) << converter.errorString();
    EXPECT_GT(std::filesystem::file_size(mp3 + ".rbf"), 0u);
}
