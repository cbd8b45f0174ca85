#include "editor/image/imagelayout.h"
#include "tests/image/compilefixture.h"

#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vox::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Outcome = CompileResult::Outcome;

Bytes Slice(const Bytes &bytes, std::size_t from, std::size_t count)
{
    return Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.begin() + static_cast<std::ptrdiff_t>(from + count));
}

Bytes DirectoryEntry(const Bytes &image, int slot)
{
    return Slice(image, image::kDirectoryOffset + 8 * static_cast<std::size_t>(slot), 8);
}

Bytes ExpectedEntry(std::array<std::uint8_t, 2> rate, std::uint32_t address)
{
    const auto a = ImageLayout::EncodeAddress(address);
    return {rate[0], rate[1], a[0], a[1], a[2], 0x88, 0x01, 0xFF};
}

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

TEST_F(Compile, EmptyProjectImage)
{
    const CompileResult result = f.compile();
    ASSERT_EQ(result.outcome, Outcome::Complete);
    EXPECT_EQ(result.imagePath, (f.folder() / "demo.vxproj" / "demo.vxproj.bin").string());
    EXPECT_THAT(f.port.texts(), ElementsAre("BIN File Saved!\nSize: 262144 bytes"));
    EXPECT_EQ(f.port.messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_EQ(f.encoder.calls(), std::vector<std::string>{f.workspace.silenceFilePath});

    const Bytes image = f.image();
    ASSERT_EQ(image.size(), 0x40000u);
    EXPECT_EQ(Slice(image, 0, 10), (Bytes{0xFF, 0x08, 0x05, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0x01, 0x00}));
    EXPECT_EQ(image[28], 0x01);
    EXPECT_EQ(image[30], 0x06);
    for (int number = 0; number < 220; ++number)
        EXPECT_EQ(Slice(image, ImageLayout::EquationSlotOffset(number), 256), Bytes(256, 0xFF)) << number;
    EXPECT_EQ(Slice(image, 0x7F30, 0xD0 + 0x8000 + 0x10), Bytes(0xD0 + 0x8000 + 0x10, 0x00));
    EXPECT_EQ(Slice(image, 0x15E10, 0x10F0), Bytes(0x10F0, 0x00));
    EXPECT_EQ(Slice(image, 0x16F00, 256), Bytes(256, 0xFF));

    const Bytes silence = CompileFixture::soundBytes("silence", 68);
    for (int slot = 0; slot < 510; ++slot) {
        const std::uint32_t address = 0x17FF0 + 68 * static_cast<std::uint32_t>(slot);
        EXPECT_EQ(DirectoryEntry(image, slot), ExpectedEntry({0x90, 0x7F}, address)) << slot;
        EXPECT_EQ(Slice(image, address, 68), silence) << slot;
    }
    const std::size_t dataEnd = 0x17FF0 + 510 * 68;
    EXPECT_EQ(Slice(image, dataEnd, image.size() - dataEnd), Bytes(image.size() - dataEnd, 0xFF));
    // The encoded silence stays in the program folder.
    EXPECT_TRUE(std::filesystem::exists(f.workspace.silenceFilePath + ".rbf"));
}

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
    for (int i = 0; i <= 300; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", 4);
    CSoundList &playlist = f.workspace.equations[130];
    playlist.addTail(*f.workspace.soundLibrary.entryAt(300));
    playlist.addTail(CSound::Silence(1500));
    f.workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);

    const Bytes image = f.image();
    Bytes expected = {0x44, 0x01, 0x2C, 0x81, 0x01, 0x80, 0xFA, 0x80, 0xFA};
    expected.resize(256, 0xFF);
    EXPECT_EQ(Slice(image, 0x10010 + 4 * 256, 256), expected);
    EXPECT_EQ(Slice(image, 0x130, 3), (Bytes{0x80, 0x0A, 0xFF}));
    EXPECT_EQ(image[28], 0x02);
}

TEST_F(Compile, SizeMessagesNameTheSmallestFlashThatHoldsTheImage)
{
    struct Case
    {
        int flashIndex;
        std::size_t soundSize;
        std::vector<std::string> texts;
        const char *lastCaption;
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
        EXPECT_EQ(std::filesystem::file_size(fixture.imagePath()), std::stoul(c.texts[0].substr(22)));
    }
}

TEST_F(Compile, ExternalModeCopiesTheSecondHalfOfTheExternalFile)
{
    f.workspace.options.externalMode = 1;
    Bytes external(0x10000);
    for (std::size_t i = 0; i < external.size(); ++i)
        external[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
    f.workspace.options.externalBinPath = (f.folder() / "ext.bin").string();
    WriteFile(f.workspace.options.externalBinPath, external);

    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    const Bytes image = f.image();
    EXPECT_EQ(image.size(), 0x40000u);
    EXPECT_EQ(Slice(image, 0x8000, 0x8000), Slice(external, 0x8000, 0x8000));
    EXPECT_EQ(Slice(image, 0, 10), (Bytes{0xFF, 0x00, 0x05, 0xFF, 0x00, 0xFF, 0x00, 0x00, 0xFF, 0xFF}));
    EXPECT_THAT(f.port.texts(), ElementsAre("BIN File Saved!\nSize: 262144 bytes"));
}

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

TEST_F(Compile, AnEquationOfExactly256BytesFitsItsSlot)
{
    for (int i = 0; i < 128; ++i)
        f.workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_EQ(f.compile().outcome, Outcome::Complete);
    const Bytes image = f.image();
    EXPECT_EQ(Slice(image, 0x130, 4), (Bytes{0x80, 0x0A, 0x80, 0x0A}));
    EXPECT_EQ(Slice(image, 0x22E, 3), (Bytes{0x80, 0x0A, 0xFF})); // slot 1 begins empty
}

TEST_F(Compile, RefusesSoundAddressesPastTheLastFlashAddress)
{
    f.addSound("a.wav", 0x7E0000);
    f.addSound("b.wav", 0x10000);
    f.encoder.failingPaths.insert(f.workspace.soundLibrary.entryAt(1)->path);
    EXPECT_EQ(f.compile().outcome, Outcome::Refused);
    const auto texts = f.port.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "Fail!");
    EXPECT_THAT(texts[2], HasSubstr("past the last address 0x7FFFFF"));
    EXPECT_FALSE(std::filesystem::exists(f.imagePath()));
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

TEST_F(Compile, AMissingCodecLibraryStopsAtTheFirstSound)
{
    f.addSound("a.wav", 10);
    f.addSound("b.wav", 10);
    f.encoder.libraryMissing = true;
    EXPECT_EQ(f.compile().outcome, Outcome::Stopped);
    const auto &messages = f.port.messages;
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, "Load ToneCodec Library Fail!");
    EXPECT_EQ(messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_THAT(messages[1].text, HasSubstr("a.wav.rbf"));
    // The image keeps the header and the equation slots written before the stop.
    EXPECT_EQ(f.image().size(), 0x15E10u);
}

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

// An installed program folder is read-only for its users: the silence cannot be encoded beside
// silence10ms.wav, so a copy in the user's cache folder is encoded instead, without a message.
TEST_F(Compile, ASilenceThatCannotBeEncodedInTheProgramFolderIsEncodedInTheUserCache)
{
    const std::filesystem::path cache = f.folder() / "cache";
    ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    f.addSound("a.wav", 10);
    f.encoder.silentPaths.insert(f.workspace.silenceFilePath);
    const CompileResult result = f.compile();
    ::unsetenv("XDG_CACHE_HOME");

    ASSERT_EQ(result.outcome, Outcome::Complete);
    EXPECT_THAT(f.port.texts(), ElementsAre("BIN File Saved!\nSize: 262144 bytes"));
    const std::string copy = (cache / "rk4500-speechkit" / "silence10ms.wav").string();
    EXPECT_EQ(f.encoder.calls().back(), copy);
    EXPECT_EQ(Slice(f.image(), 0x17FF0 + 10, 68), CompileFixture::soundBytes("silence", 68));
}

// When the copy cannot be encoded either, the failure is the silence file's own.
TEST_F(Compile, ASilenceThatCannotBeEncodedAnywhereStopsTheCompile)
{
    ::setenv("XDG_CACHE_HOME", (f.folder() / "cache").c_str(), 1);
    std::filesystem::remove(f.workspace.silenceFilePath);
    f.encoder.silentPaths.insert(f.workspace.silenceFilePath);
    EXPECT_EQ(f.compile().outcome, Outcome::Stopped);
    ::unsetenv("XDG_CACHE_HOME");
    const auto texts = f.port.texts();
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Fail!");
    EXPECT_EQ(texts[1], f.workspace.silenceFilePath);
}

TEST_F(Compile, AMissingEncodedFileStopsTheCompileAndNoEncodedFileRemains)
{
    f.addSound("a.wav", 10);
    const std::string silent = f.addSound("b.wav", 10).path;
    f.addSound("c.wav", 10);
    f.encoder.silentPaths.insert(silent);
    EXPECT_EQ(f.compile().outcome, Outcome::Stopped);
    const auto texts = f.port.texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1], silent);
    EXPECT_THAT(texts[2], HasSubstr(silent + ".rbf"));
    EXPECT_EQ(f.image().size(), 0x17FF0u + 10);
    EXPECT_TRUE(EncodedFilesIn(f.soundFolder()).empty());
}

TEST_F(Compile, AnImageThatCannotBeCreatedIsAFileError)
{
    f.workspace.projectFilePath = (f.folder() / "gone" / "demo.vxproj").string();
    EXPECT_EQ(f.compile().outcome, Outcome::Refused);
    ASSERT_EQ(f.port.messages.size(), 1u);
    EXPECT_THAT(f.port.messages[0].text, HasSubstr("Cannot create the image"));
    EXPECT_EQ(f.port.messages[0].icon, MessageIcon::Error);
}

TEST_F(Compile, ParallelJobsGiveTheSameImageAsOneAtATime)
{
    for (int i = 0; i < 40; ++i)
        f.addSound("s" + std::to_string(i) + ".wav", static_cast<std::size_t>(1 + (i * 7919) % 5000), 4000 + 2000 * (i % 10));
    f.workspace.equations[0].addTail(*f.workspace.soundLibrary.entryAt(39));

    std::vector<std::pair<int, int>> progress;
    CompileSettings settings;
    settings.jobs = 1;
    ASSERT_EQ(CompileCommand(f.workspace, f.port, f.encoder).Compile(settings).outcome, Outcome::Complete);
    const Bytes single = f.image();

    settings.jobs = 8;
    settings.progress = [&](int done, int total) { progress.emplace_back(done, total); };
    ASSERT_EQ(CompileCommand(f.workspace, f.port, f.encoder).Compile(settings).outcome, Outcome::Complete);
    EXPECT_EQ(f.image(), single);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(41, 41));
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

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
