/*
 * Compiles small projects into flash images and compares the result byte for byte with the
 * expected layout. Each case sets up a workspace through CompileFixture, runs CompileCommand with
 * a fake encoder and a scripted message port, then looks at the outcome, the message texts, the
 * image file and any files left behind. The layout under test is a header, equation slots in two
 * runs around the window at 0x8000, a code block at 0x16F00, the directory, and sound data from
 * 0x17FF0. Failure cases place an older image first, to show whether a compile that fails leaves
 * it alone.
 */
#include "editor/image/imagelayout.h"
#include "tests/image/compilefixture.h"
#include "tests/support/failingdevice.h"

#include <algorithm>
#include <cstdlib>
#include <sys/stat.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = CompileResult::Outcome;

// Copies count bytes beginning at from. The range must lie inside bytes, so a test that depends on
// the image size asserts it before slicing.
Bytes Slice(const Bytes &bytes, std::size_t from, std::size_t count)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// An entry takes 8 bytes, so slot 2 is read from 16 bytes past the start of the directory.
Bytes DirectoryEntry(const Bytes &image, int slot)
{
    return Slice(image, image::kDirectoryOffset + 8 * static_cast<std::size_t>(slot), 8);
}

// Builds an entry as two rate bytes, three address bytes and a fixed tail. The address bytes come
// from ImageLayout::EncodeAddress itself, so a comparison shows which address was stored but does
// not check the encoding of the address independently.
Bytes ExpectedEntry(std::array<std::uint8_t, 2> rate, std::uint32_t address)
{
    const auto a = ImageLayout::EncodeAddress(address);
    return {rate[0], rate[1], a[0], a[1], a[2], 0x88, 0x01, 0xFF};
}

// Finds encoder output left directly in the folder; subfolders are not searched. Tests expect an
// empty result, because a compile has to remove its encoded files whether it succeeds or fails.
std::vector<std::filesystem::path> EncodedFilesIn(const std::filesystem::path &folder)
{
    std::vector<std::filesystem::path> found;
    for (const auto &entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".rbf") || name.ends_with(".rbf.h"))
            found.push_back(entry.path());
    }
    return found;
}

// Gives each test a fresh fixture with the options the header checks expect. Tests that loop over
// cases construct their own CompileFixture instead, so that messages, encoder calls and images do
// not carry over from one case to the next; those fixtures do not get the two options set here.
class Compile : public ::testing::Test
{
protected:
    Compile()
    {
        // The example project: key mode, DAC, LOW, no pull-high.
        f.workspace.options.soundOutput = 1;
        f.workspace.options.pullHighResistor = 0;
    }
    CompileFixture f;
};

// With no sounds and no equations, every part of the image holds its filler, which makes this the
// test that pins down the whole layout.
TEST_F(Compile, EmptyProjectImage)
{
    const CompileResult result = f.compile();
    ASSERT_EQ(result.outcome, Outcome::Complete);
    EXPECT_EQ(result.imagePath, (f.folder() / "demo.vxproj" / "demo.vxproj.bin").string());
    EXPECT_THAT(f.port.texts(), ElementsAre("BIN File Saved!\nSize: 262144 bytes"));
    EXPECT_EQ(f.port.messages[0].caption, "RK4500 SpeechKit V1.0");
    ASSERT_EQ(f.encoder.calls().size(), 1u);
    EXPECT_EQ(std::filesystem::path(f.encoder.calls()[0]).filename(), "silence10ms.wav");

    const Bytes image = f.image();
    ASSERT_EQ(image.size(), 0x40000u);
    EXPECT_EQ(Slice(image, 0, 10), (Bytes{0xFF, 0x08, 0x05, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(image[28], 0x01);
    EXPECT_EQ(image[30], 0x06);
    // All 220 equation slots are erased. Slots 0 to 125 run from 0x130 up to 0x7F30, and slots 126
    // to 219 from 0x10010 up to 0x15E10.
    for (int number = 0; number < 220; ++number)
        EXPECT_EQ(Slice(image, ImageLayout::EquationSlotOffset(number), 256), Bytes(256, 0xFF)) << number;
    // Zeros fill the gap between the two runs of slots: 0xD0 bytes up to 0x8000, the 0x8000-byte
    // window, and 0x10 bytes up to 0x10010.
    EXPECT_EQ(Slice(image, 0x7F30, 0xD0 + 0x8000 + 0x10), Bytes(0xD0 + 0x8000 + 0x10, 0x00));
    // The second zero gap reaches from the end of slot 219 to the code block: 0x15E10 + 0x10F0 =
    // 0x16F00. The code block is 0xFF here because the fixture's code file is.
    EXPECT_EQ(Slice(image, 0x15E10, 0x10F0), Bytes(0x10F0, 0x00));
    EXPECT_EQ(Slice(image, 0x16F00, 256), Bytes(256, 0xFF));

    const Bytes silence = CompileFixture::soundBytes("silence", 68);
    // An unused directory slot is not left blank: it gets its own copy of the 68-byte silence.
    // Slot 1, for example, points to 0x17FF0 + 68 = 0x18034.
    for (int slot = 0; slot < 510; ++slot) {
        const std::uint32_t address = 0x17FF0 + 68 * static_cast<std::uint32_t>(slot);
        EXPECT_EQ(DirectoryEntry(image, slot), ExpectedEntry({0x90, 0x7F}, address)) << slot;
        EXPECT_EQ(Slice(image, address, 68), silence) << slot;
    }
    // 510 silences of 68 bytes take 34680 bytes, so data ends at 0x20768 and the rest up to
    // 0x40000 is erased padding.
    const std::size_t dataEnd = 0x17FF0 + 510 * 68;
    EXPECT_EQ(Slice(image, dataEnd, image.size() - dataEnd), Bytes(image.size() - dataEnd, 0xFF));
    // The program folder is only read: the silence was encoded in a folder of the run's own.
    EXPECT_TRUE(EncodedFilesIn(f.programFolder()).empty());
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(f.encoder.calls()[0]).parent_path()));
}

// Sounds are stored back to back without alignment: 0x17FF0 + 1000 = 0x183D8 for b.wav, 2000 bytes
// later 0x18BA8 for the first silence, and 68 bytes later 0x18BEC for the next. The two sample
// rates show that each entry carries the rate of its own sound.
TEST_F(Compile, SoundDataFollowsTheDirectoryInLibraryOrder)
{
    f.addSound("a.wav", 1000, 22000);
    f.addSound("b.wav", 2000, 8000);
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);

    const Bytes image = f.image();
    EXPECT_EQ(DirectoryEntry(image, 0), ExpectedEntry({0x10, 0xB9}, 0x17FF0));
    EXPECT_EQ(DirectoryEntry(image, 1), ExpectedEntry({0x90, 0x7F}, 0x183D8));
    EXPECT_EQ(DirectoryEntry(image, 2), ExpectedEntry({0x90, 0x7F}, 0x18BA8));
    EXPECT_EQ(DirectoryEntry(image, 3), ExpectedEntry({0x90, 0x7F}, 0x18BEC));
    EXPECT_EQ(Slice(image, 0x17FF0, 1000), CompileFixture::soundBytes("a.wav", 1000));
    EXPECT_EQ(Slice(image, 0x183D8, 2000), CompileFixture::soundBytes("b.wav", 2000));
    EXPECT_EQ(Slice(image, 0x18BA8, 68), CompileFixture::soundBytes("silence", 68));
    EXPECT_TRUE(EncodedFilesIn(f.soundFolder()).empty());
}

TEST_F(Compile, EquationSlotsHoldSoundAndSilenceCodes)
{
    // Adds 301 sounds so that index 300 exists; as 0x012C it needs both index bytes, which a
    // smaller library would not show.
    for (int i = 0; i <= 300; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", 4);
    CSoundList &playlist = f.workspace.equations[130];
    playlist.addTail(*f.workspace.soundLibrary.entryAt(300));
    playlist.addTail(CSound::Silence(1500));
    f.workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);

    const Bytes image = f.image();
    // Sound 300 becomes 0x44 0x01 0x2C. The silence of 1500 ms is split into one whole second
    // (0x81 0x01) and two pieces of 250 ms (0x80 0xFA twice), and the rest of the slot stays 0xFF.
    Bytes expected = {0x44, 0x01, 0x2C, 0x81, 0x01, 0x80, 0xFA, 0x80, 0xFA};
    expected.resize(256, 0xFF);
    // Equation 130 is the fifth slot of the second run, which begins with equation 126, hence the
    // offset of 4 * 256.
    EXPECT_EQ(Slice(image, 0x10010 + 4 * 256, 256), expected);
    EXPECT_EQ(Slice(image, 0x130, 3), (Bytes{0x80, 0x0A, 0xFF}));
    EXPECT_EQ(image[28], 0x02);
}

// The file is padded to the size of a flash chip, and a second message appears only when the
// selected chip is too small. With a sound of 0x30000 bytes the data ends at 98288 + 196608 + 509
// * 68 = 329508, past 262144, so the image grows to 524288 bytes, which is 4 Mbit.
TEST_F(Compile, SizeMessagesNameTheSmallestFlashThatHoldsTheImage)
{
    struct Case
    {
        int flashIndex;
        std::size_t soundSize;
        std::vector<std::string> texts;
        const char *lastCaption;
        // Number of one-byte sounds added ahead of the big one. With 509 of them the big sound
        // takes the last slot, so no silence follows it and no later slot would start beyond the
        // flash. The size is then 98288 + 509 + 0x7F0000 = 8421869.
        int smallSoundsBefore = 0;
    };
    const Case cases[] = {
        {5, 0x30000, {"BIN File Saved!\nSize: 524288 bytes", "Bin File don't fit in flash! Pls select 4M flash"}, "RK4500 SpeechKit V1.0"},
        {4, 0x30000, {"BIN File Saved!\nSize: 524288 bytes"}, "RK4500 SpeechKit V1.0"},
        {5, 0x500000, {"BIN File Saved!\nSize: 8388608 bytes", "Bin File don't fit in flash! Pls select 64M flash"}, "RK4500 SpeechKit V1.0"},
        // The last slot starts below 0x800000, but its data ends past it: no padding.
        {0, 0x7F0000, {"BIN File Saved!\nSize: 8421869 bytes", "Bin File don't dit in flash"}, "VoxBuilder", 509},
    };
    for (const Case &c : cases) {
        CompileFixture fixture;
        fixture.workspace.flashSizeIndex = c.flashIndex;
        for (int i = 0; i < c.smallSoundsBefore; ++i)
            fixture.addSound(std::to_string(i) + ".wav", 1);
        fixture.addSound("big.wav", c.soundSize);
        ASSERT_EQ(fixture.compile().outcome, Outcome::Complete);
        EXPECT_EQ(fixture.port.texts(), c.texts);
        EXPECT_EQ(fixture.port.messages.back().caption, c.lastCaption);
        // The text before the number is 22 characters long, counting the line break, and stoul
        // stops at the space after the digits. This ties the size in the message to the size on
        // disk.
        EXPECT_EQ(std::filesystem::file_size(fixture.imagePath()), std::stoul(c.texts[0].substr(22)));
    }
}

TEST_F(Compile, ExternalModeCopiesTheSecondHalfOfTheExternalFile)
{
    f.workspace.options.externalMode = 1;
    Bytes external(0x10000);
    // The pattern differs between the two halves: 0x8000 bytes further on, i * 7 gives the same
    // byte but i >> 8 adds 0x80. Copying the first half by mistake would therefore fail the
    // comparison.
    for (std::size_t i = 0; i < external.size(); ++i)
        external[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    f.workspace.options.externalBinPath = (f.folder() / "ext.bin").string();
    WriteFile(f.workspace.options.externalBinPath, external);

    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    const Bytes image = f.image();
    EXPECT_EQ(image.size(), 0x40000u);
    EXPECT_EQ(Slice(image, 0x8000, 0x8000), Slice(external, 0x8000, 0x8000));
    // External mode also changes the header: byte 1 is 0x00 instead of 0x08, and bytes 8 and 9
    // stay 0xFF.
    EXPECT_EQ(Slice(image, 0, 10), (Bytes{0xFF, 0x00, 0x05, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_THAT(f.port.texts(), ElementsAre("BIN File Saved!\nSize: 262144 bytes"));
}

// Unlike most failures here, this one still leaves a full-size image, with the window at 0x8000
// zeroed and no message that the file was saved. A file of 0xFFFF bytes is one short of the
// 0x10000 needed.
TEST_F(Compile, ExternalModeWithoutAUsableFileLeavesTheImageWithoutItsWindow)
{
    struct Case
    {
        std::optional<std::size_t> externalSize; // nullopt: no file chosen
        std::string message;
    };
    const Case cases[] = {{std::nullopt, "Pls load a external bin file!"}, {0xFFFF, "External bin too small!"}};
    for (const Case &c : cases) {
        CompileFixture fixture;
        fixture.workspace.options.externalMode = 1;
        if (c.externalSize) {
            fixture.workspace.options.externalBinPath = (fixture.folder() / "ext.bin").string();
            WriteFile(fixture.workspace.options.externalBinPath, Bytes(*c.externalSize, 0x5A));
        }
        EXPECT_EQ(fixture.compile().outcome, Outcome::Stopped);
        EXPECT_THAT(fixture.port.texts(), ElementsAre(c.message));
        const Bytes image = fixture.image();
        EXPECT_EQ(image.size(), 0x40000u);
        EXPECT_EQ(Slice(image, 0x8000, 0x8000), Bytes(0x8000, 0x00));
    }
}

// Each limit is checked before any encoding and before the image file is touched. The directory
// has 510 slots, so 511 sounds are one too many. Whole seconds of a silence are stored in one
// byte, so 256 s does not fit. A silence of 1500 ms takes 6 code bytes, so 43 of them need 258
// bytes in a slot of 256.
TEST_F(Compile, RefusesWhatTheImageHasNoRoomForBeforeCreatingIt)
{
    struct Case
    {
        const char *what;
        std::function<void(CompileFixture &)> damage;
        const char *mentions;
    };
    const Case cases[] = {
        {"511 sounds",
         [](CompileFixture &fx) {
             for (int i = 0; i < 511; ++i)
                 fx.addSound(std::to_string(i) + ".wav", 1);
         },
         "511 sounds"},
        {"a silence of 256 s", [](CompileFixture &fx) { fx.workspace.equations[3].addTail(CSound::Silence(256000)); },
         "Equation 3 holds a silence of 256000 ms"},
        {"an equation of 258 bytes",
         [](CompileFixture &fx) {
             for (int i = 0; i < 43; ++i)
                 fx.workspace.equations[219].addTail(CSound::Silence(1500));
         },
         "Equation 219 needs 258 bytes"},
        {"a missing code file", [](CompileFixture &fx) { std::filesystem::remove(fx.workspace.externalCodeFilePath); },
         "hx5122_A3_Ext_Spi_Code.bin"},
    };
    for (const Case &c : cases) {
        CompileFixture fixture;
        WriteFile(fixture.imagePath(), {1, 2, 3}); // the image of an earlier compile
        c.damage(fixture);
        EXPECT_EQ(fixture.compile().outcome, Outcome::Refused) << c.what;
        ASSERT_EQ(fixture.port.messages.size(), 1u) << c.what;
        EXPECT_THAT(fixture.port.messages[0].text, HasSubstr(c.mentions));
        EXPECT_THAT(fixture.port.messages[0].text, HasSubstr("No image was written."));
        EXPECT_EQ(fixture.image(), (Bytes{1, 2, 3})) << c.what;
        EXPECT_TRUE(fixture.encoder.calls().empty()) << c.what;
    }
}

// A silence of 10 ms takes 2 bytes, so 128 of them fill the slot from 0x130 to 0x22F completely.
// No 0xFF is left in the slot to mark its end, and the byte at 0x230 already belongs to slot 1.
TEST_F(Compile, AnEquationOfExactly256BytesFitsItsSlot)
{
    for (int i = 0; i < 128; ++i)
        f.workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    const Bytes image = f.image();
    EXPECT_EQ(Slice(image, 0x130, 4), (Bytes{0x80, 0x0A, 0x80, 0x0A}));
    EXPECT_EQ(Slice(image, 0x22E, 3), (Bytes{0x80, 0x0A, 0xFF})); // slot 1 begins empty
}

// The sizes come from the encoded files, or from memory where the encoder kept the sounds there.
TEST(CompileAddresses, RefusesSoundAddressesPastTheLastFlashAddress)
{
    for (const bool inMemory : {false, true}) {
        SCOPED_TRACE(inMemory);
        CompileFixture f;
        f.encoder.inMemory = inMemory;
        // The first sound ends at 0x17FF0 + 0x7E0000 = 0x7F7FF0, where b.wav may still start.
        // b.wav ends at 0x807FF0, so the silence in slot 2 would start beyond 0x7FFFFF.
        f.addSound("a.wav", 0x7E0000);
        f.addSound("b.wav", 0x10000);
        // The failed conversion adds two messages before the refusal, and its sound is read from a
        // file even when the other is kept in memory, so both sources of a size are used in one
        // run.
        f.encoder.failingPaths.insert(f.workspace.soundLibrary.entryAt(1)->path);
        EXPECT_EQ(f.compile().outcome, Outcome::Refused);
        const auto texts = f.port.texts();
        ASSERT_EQ(texts.size(), 3u);
        EXPECT_EQ(texts[0], "Fail!");
        EXPECT_THAT(texts[2], HasSubstr("past the last address 0x7FFFFF"));
        EXPECT_FALSE(std::filesystem::exists(f.imagePath()));
        EXPECT_TRUE(EncodedFilesIn(f.soundFolder()).empty());
    }
}

// Sounds the encoder kept in memory go into the image as their files would have: the same bytes
// and the same messages, with files and memory mixed in one library (a failed conversion is read
// from its file).
TEST_F(Compile, SoundsKeptInMemoryGiveTheImageTheirFilesWouldGive)
{
    f.addSound("a.wav", 100);
    const std::string failing = f.addSound("b.wav", 300, 8000).path;
    f.addSound("c.wav", 5000);
    f.workspace.soundLibrary.addTail(*f.workspace.soundLibrary.entryAt(0)); // one file twice
    f.encoder.failingPaths.insert(failing);
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    const Bytes fromFiles = f.image();
    const auto textsFromFiles = f.port.texts();

    // The port collects messages across compiles, so the first run's texts are copied and cleared
    // before the second run.
    f.port.messages.clear();
    f.encoder.inMemory = true;
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    EXPECT_EQ(f.image(), fromFiles);
    EXPECT_EQ(f.port.texts(), textsFromFiles);
    EXPECT_THAT(textsFromFiles, ElementsAre("Fail!", failing, "BIN File Saved!\nSize: 262144 bytes"));
    EXPECT_TRUE(EncodedFilesIn(f.soundFolder()).empty());
}

TEST_F(Compile, AShortCodeFileLeavesTheRestOfTheBlockErased)
{
    WriteFile(f.workspace.externalCodeFilePath, {1, 2, 3});
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    Bytes expected = {1, 2, 3};
    expected.resize(256, 0xFF);
    EXPECT_EQ(Slice(f.image(), 0x16F00, 256), expected);
}

// The missing library is reported once for the whole run, not once for each sound. The folder
// listing also shows that no temporary image remains next to the old one.
TEST_F(Compile, AMissingCodecLibraryStopsBeforeAnythingIsWritten)
{
    WriteFile(f.imagePath(), {1, 2, 3}); // the image of an earlier compile
    f.addSound("a.wav", 10);
    f.addSound("b.wav", 10);
    f.encoder.libraryMissing = true;
    EXPECT_EQ(f.compile().outcome, Outcome::Refused);
    const auto &messages = f.port.messages;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Load ToneCodec Library Fail!");
    EXPECT_EQ(messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_EQ(messages[1].text, "The codec library libToneCodec.so cannot be loaded. No image was written.");
    EXPECT_EQ(f.image(), (Bytes{1, 2, 3}));
    EXPECT_THAT(NamesIn(f.imagePath().parent_path()), ElementsAre("demo.vxproj.bin", "demo.vxproj.sound"));
}

// A failed conversion gives two messages, "Fail!" and the path of the sound, but does not end the
// compile as long as an encoded file exists. The case where none exists is
// AMissingEncodedFileStopsTheCompileAndNoEncodedFileRemains.
TEST_F(Compile, AFailedConverterIsReportedAndTheCompileGoesOn)
{
    f.addSound("a.wav", 10);
    const std::string failing = f.addSound("b.wav", 10).path;
    f.addSound("c.wav", 10);
    f.encoder.failingPaths.insert(failing);
    EXPECT_EQ(f.compile().outcome, Outcome::Complete);
    EXPECT_THAT(f.port.texts(), ElementsAre("Fail!", failing, "BIN File Saved!\nSize: 262144 bytes"));
    EXPECT_EQ(f.port.messages[0].caption, "VoxBuilder");
    EXPECT_EQ(f.port.messages[1].caption, "VoxBuilder");
}

// The silence is encoded from a copy in a folder of the run's own under the temporary folder, so
// an installed program folder that its users cannot write compiles, and two compiles never share
// an encoded file. Without such a folder the compile stops before it writes anything.
TEST_F(Compile, TheSilenceIsEncodedInAFolderOfTheRunsOwn)
{
    const std::filesystem::path temporary = f.folder() / "tmp";
    std::filesystem::create_directory(temporary);
    ::setenv("TMPDIR", temporary.c_str(), 1);
    f.addSound("a.wav", 10);
    const CompileResult done = f.compile();
    ASSERT_EQ(done.outcome, Outcome::Complete);
    // The silence is encoded after the library sounds, so the last call holds the path of its
    // copy. That path must be exactly one folder below the temporary folder.
    const std::filesystem::path copy = f.encoder.calls().back();
    EXPECT_EQ(copy.parent_path().parent_path(), temporary);
    EXPECT_TRUE(NamesIn(temporary).empty()) << "the run's folder goes with the run";
    EXPECT_EQ(Slice(f.image(), 0x17FF0 + 10, 68), CompileFixture::soundBytes("silence", 68));

    ::setenv("TMPDIR", (f.folder() / "gone").c_str(), 1);
    // TMPDIR now names a folder that does not exist, so the run cannot make its own. The messages
    // are not cleared in between: entry 0 is the success of the first compile and entry 1 the
    // refusal.
    const CompileResult refused = f.compile();
    ::unsetenv("TMPDIR");
    EXPECT_EQ(refused.outcome, Outcome::Refused);
    ASSERT_EQ(f.port.messages.size(), 2u);
    EXPECT_THAT(f.port.messages[1].text, HasSubstr("No image was written."));
}

TEST_F(Compile, AMissingSilenceFileStopsTheCompileBeforeEncoding)
{
    std::filesystem::remove(f.workspace.silenceFilePath);
    EXPECT_EQ(f.compile().outcome, Outcome::Refused);
    EXPECT_THAT(f.port.texts(),
                ElementsAre("Cannot read " + f.workspace.silenceFilePath + ": not found. No image was written."));
    EXPECT_TRUE(f.encoder.calls().empty());
}

TEST_F(Compile, AMissingEncodedFileStopsTheCompileAndNoEncodedFileRemains)
{
    WriteFile(f.imagePath(), {1, 2, 3});
    f.addSound("a.wav", 10);
    const std::string silent = f.addSound("b.wav", 10).path;
    f.addSound("c.wav", 10);
    // A silent path fails without leaving an encoded file, unlike the entries of failingPaths. The
    // compile can only notice this when it comes to read b.wav.rbf, so the failure messages come
    // first.
    f.encoder.silentPaths.insert(silent);
    EXPECT_EQ(f.compile().outcome, Outcome::Stopped);
    EXPECT_THAT(f.port.texts(), ElementsAre("Fail!", silent,
                                            "Cannot read " + silent + ".rbf: not found. No image was written."));
    EXPECT_EQ(f.image(), (Bytes{1, 2, 3}));
    EXPECT_TRUE(EncodedFilesIn(f.soundFolder()).empty());

    // When the encoder says why it wrote nothing, its reason is the one given.
    f.port.messages.clear();
    f.encoder.failureReason = "Cannot write " + silent + ".rbf: No space left on device";
    EXPECT_EQ(f.compile().outcome, Outcome::Stopped);
    EXPECT_EQ(f.port.texts().back(), "Cannot encode \"" + silent + "\": Cannot write " + silent +
                                         ".rbf: No space left on device. No image was written.");
}

// A disk that fills up anywhere in the image (the header, the equation slots, a sound's copy,
// the fillers, the padding): one message names the disk's reason, and the previous image stays
// byte for byte with no temporary file beside it.
TEST_F(Compile, ADiskFullAnywhereLeavesThePreviousImage)
{
    // Taken as image offsets, the budgets run out at the start, in the header, just before the
    // second run of equation slots, halfway through a.wav, in the silences after both sounds, and
    // in the padding. The data ends at 98288 + 3000 + 508 * 68 = 135832, so 200000 lies in the
    // padding.
    const std::size_t budgets[] = {0, 20, 0x10000, 0x17FF0 + 500, 0x17FF0 + 3000 + 68 * 100, 200000};
    for (std::size_t budget : budgets) {
        SCOPED_TRACE(budget);
        CompileFixture fixture;
        const Bytes previous = CompileFixture::soundBytes("previous image", 4000);
        WriteFile(fixture.imagePath(), previous);
        fixture.addSound("a.wav", 1000);
        fixture.addSound("b.wav", 2000);
        test::FailingDevice disk(budget);
        CompileSettings settings;
        settings.imageDevice = &disk;
        EXPECT_EQ(CompileCommand(fixture.workspace, fixture.port, fixture.encoder).Compile(settings).outcome,
                  Outcome::Stopped);
        ASSERT_EQ(fixture.port.messages.size(), 1u);
        EXPECT_EQ(fixture.port.messages[0].text, "Cannot write the image \"" + fixture.imagePath().string() +
                                                     "\": No space left on device. No image was written.");
        EXPECT_EQ(fixture.image(), previous);
        EXPECT_THAT(NamesIn(fixture.imagePath().parent_path()), ElementsAre("demo.vxproj.bin", "demo.vxproj.sound"));
        EXPECT_TRUE(EncodedFilesIn(fixture.soundFolder()).empty());
    }
}

// The code file and the external file are read only when they are regular files: a pipe would
// keep the compile waiting for ever. Neither refusal touches the previous image.
TEST_F(Compile, ACodeOrExternalFileThatIsNotARegularFileIsRefusedAtOnce)
{
    struct Case
    {
        const char *what;
        bool external;
        bool pipe;
        const char *says;
        // A bad code file is refused up front, while a bad external file stops a compile already
        // under way; the old image survives both.
        Outcome outcome;
    };
    const Case cases[] = {
        {"the code file is a pipe", false, true, "it is a pipe", Outcome::Refused},
        {"the code file is a folder", false, false, "it is a folder", Outcome::Refused},
        {"the external file is a pipe", true, true, "it is a pipe", Outcome::Stopped},
        {"the external file is a folder", true, false, "it is a folder", Outcome::Stopped},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CompileFixture fixture;
        WriteFile(fixture.imagePath(), {1, 2, 3});
        const std::filesystem::path odd = fixture.folder() / "odd.bin";
        if (c.pipe)
            ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
        else
            std::filesystem::create_directory(odd);
        if (c.external) {
            fixture.workspace.options.externalMode = 1;
            fixture.workspace.options.externalBinPath = odd.string();
        } else {
            // The code file is replaced by a link to the pipe or folder, so the check has to look
            // at what the link leads to. The old file is removed first because a link cannot be
            // created over an existing name.
            std::filesystem::remove(fixture.workspace.externalCodeFilePath);
            std::filesystem::create_symlink(odd, fixture.workspace.externalCodeFilePath);
        }
        EXPECT_EQ(fixture.compile().outcome, c.outcome);
        ASSERT_FALSE(fixture.port.messages.empty());
        EXPECT_THAT(fixture.port.messages.back().text, HasSubstr(c.says));
        EXPECT_THAT(fixture.port.messages.back().text, HasSubstr("No image was written."));
        EXPECT_EQ(fixture.image(), (Bytes{1, 2, 3}));
    }
}

TEST_F(Compile, AnImageThatCannotBeCreatedIsAFileError)
{
    // Only the project path is moved to a folder that does not exist; the sound folder stays
    // valid, so creating the image is the step that fails.
    f.workspace.projectFilePath = (f.folder() / "gone" / "demo.vxproj").string();
    EXPECT_EQ(f.compile().outcome, Outcome::Refused);
    ASSERT_EQ(f.port.messages.size(), 1u);
    EXPECT_THAT(f.port.messages[0].text, HasSubstr("Cannot create the image"));
    EXPECT_EQ(f.port.messages[0].icon, MessageIcon::Error);
}

TEST_F(Compile, ParallelJobsGiveTheSameImageAsOneAtATime)
{
    // The sizes jump between 1 and 5000 bytes and the rates from 4000 to 22000, so sounds stored
    // in the order they finish, or paired with another sound's rate, would change the image.
    for (int i = 0; i < 40; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", static_cast<std::size_t>(1 + (i * 7919) % 5000), 4000 + 2000 * (i % 10));
    f.workspace.equations[0].addTail(*f.workspace.soundLibrary.entryAt(39));

    std::vector<std::pair<int, int>> progress;
    CompileSettings settings;
    settings.jobs = 1;
    ASSERT_EQ(CompileCommand(f.workspace, f.port, f.encoder).Compile(settings).outcome, Outcome::Complete);
    const Bytes single = f.image();

    settings.jobs = 8;
    // The callback appends without a lock, so the test relies on progress calls not overlapping.
    settings.progress = [&](int done, int total) { progress.emplace_back(done, total); };
    ASSERT_EQ(CompileCommand(f.workspace, f.port, f.encoder).Compile(settings).outcome, Outcome::Complete);
    EXPECT_EQ(f.image(), single);
    ASSERT_FALSE(progress.empty());
    // The total is the 40 sounds and the silence. The sorted check below means that the count of
    // finished sounds never goes back.
    EXPECT_EQ(progress.back(), std::make_pair(41, 41));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

// Encoding is shared by path but storage is not: both entries get their own 100 bytes, so the
// silence in slot 2 starts 200 bytes into the data.
TEST_F(Compile, TwoLibraryEntriesWithOnePathAreEncodedOnce)
{
    const CSound sound = f.addSound("a.wav", 100);
    f.workspace.soundLibrary.addTail(sound); // only a damaged project file has this
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    EXPECT_EQ(f.encoder.calls().size(), 2u); // a.wav and the silence
    const Bytes image = f.image();
    EXPECT_EQ(Slice(image, 0x17FF0 + 100, 100), CompileFixture::soundBytes("a.wav", 100));
    EXPECT_EQ(DirectoryEntry(image, 2), ExpectedEntry({0x90, 0x7F}, 0x17FF0 + 200));
}

// Cancelling returns false and keeps the path chosen earlier.
TEST(LoadExternalBin, SetsThePathOnlyWhenTheUserChoosesAFile)
{
    Workspace workspace;
    ScriptedPort port;
    port.openAnswers.push_back(FileChoice::chosen({"/data/ext.bin"}));
    port.openAnswers.push_back(FileChoice::cancelled());
    EXPECT_TRUE(CompileCommand::LoadExternalBin(workspace, port));
    EXPECT_EQ(workspace.options.externalBinPath, "/data/ext.bin");
    EXPECT_FALSE(CompileCommand::LoadExternalBin(workspace, port));
    EXPECT_EQ(workspace.options.externalBinPath, "/data/ext.bin");
    EXPECT_THAT(port.openFilters, ElementsAre("BIN Files(*.bin)|*.bin||", "BIN Files(*.bin)|*.bin||"));
}

} // namespace
} // namespace vox::test
