/*
 * Tests how a sound file becomes a CSound entry, which sampling rates and file names are let
 * through, and which rates the sampling dialog offers. The first two tests generate their WAV
 * files in a temporary folder and compare what is read from them with numbers known in advance.
 * The other two pass plain names and numbers and touch no file.
 */
#include "editor/audio/samplingrates.h"
#include "editor/audio/soundentry.h"

#include "tests/audio/soundfixtures.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(SoundEntry, PropertiesOfWavMp3AndWma)
{
    test::TemporaryFolder folder;
    // These samples last 1234.5 ms at 8000 Hz, so the 1234 expected below also pins that half a
    // millisecond is not rounded up.
    const auto tone = test::Tone(8000, 1.2345, 440.0); // 9876 samples
    test::WritePcmWav(folder / "mono.wav", 8000, {tone});
    test::WritePcmWav(folder / "stereo.wav", 22000, {test::Noise(22000, 0.5), test::Noise(22000, 0.5)});
    ASSERT_TRUE(test::EncodeWithFfmpeg(folder / "stereo.wav", folder / "stereo.mp3"));
    ASSERT_TRUE(test::EncodeWithFfmpeg(folder / "stereo.wav", folder / "stereo.wma"));

    // A -1 marks a value that depends on the encoder and is checked loosely. PCM bit rates are
    // rate x bits x channels: 8000 x 16 = 128000 for the mono file, 22000 x 16 x 2 = 704000 for
    // the stereo one.
    const struct
    {
        std::string name;
        int sampleRate, bitsPerSample, stereo, lengthMs, bitRate;
    } cases[] = {
        {"mono.wav", 8000, 16, 0, 1234, 128000},
        {"stereo.wav", 22000, 16, 1, 500, 704000},
        {"stereo.mp3", 22050, 16, 1, -1, 128000}, // MP3 has no 22000 Hz: the encoder picks 22050
        {"stereo.wma", 22000, 16, 1, -1, -1},
    };
    for (const auto &expected : cases) {
        const std::string path = (folder / expected.name).string();
        CSound entry;
        Text error;
        ASSERT_TRUE(MakeSoundEntry(path, expected.name, entry, error)) << error;
        EXPECT_EQ(entry.kind, 1);
        EXPECT_EQ(entry.path, path);
        EXPECT_EQ(entry.name, expected.name);
        EXPECT_EQ(entry.sampleRate, expected.sampleRate) << expected.name;
        EXPECT_EQ(entry.bitsPerSample, expected.bitsPerSample) << expected.name;
        EXPECT_EQ(entry.stereo, expected.stereo) << expected.name;
        if (expected.lengthMs >= 0)
            EXPECT_EQ(entry.lengthMs, expected.lengthMs) << expected.name;
        else // coded formats carry a codec frame of padding
            EXPECT_NEAR(entry.lengthMs, 500, 120) << expected.name;
        if (expected.bitRate >= 0)
            EXPECT_EQ(entry.extraInfo, expected.bitRate) << expected.name;
        else
            EXPECT_GT(entry.extraInfo, 0) << expected.name;
    }

    CSound entry;
    Text error;
    EXPECT_FALSE(MakeSoundEntry((folder / "missing.wav").string(), "missing.wav", entry, error));
    EXPECT_NE(error.english().find("not found"), std::string::npos);
}

TEST(SoundEntry, OnlyTheTenStandardRatesPass)
{
    test::TemporaryFolder folder;
    const struct
    {
        int rate;
        bool standard;
    } cases[] = {{4000, true}, {8000, true}, {22000, true}, {11025, false}, {44100, false}, {7999, false}};
    for (const auto &rate : cases) {
        const auto path = folder / ("r" + std::to_string(rate.rate) + ".wav");
        test::WritePcmWav(path, rate.rate, {test::Tone(rate.rate, 0.05, 440.0)});
        EXPECT_EQ(IsStandardRate(path.string()), rate.standard) << rate.rate;
    }
    // A file that cannot be read answers false like one with a wrong rate.
    EXPECT_FALSE(IsStandardRate((folder / "missing.wav").string()));
    EXPECT_TRUE(IsStandardRateValue(22000.0));
    // The half would be lost if the value were cut to an integer before the comparison, and
    // 22000.5 would pass.
    EXPECT_FALSE(IsStandardRateValue(22000.5));
}

TEST(SoundEntry, OnlyALowerCaseWavExtensionPasses)
{
    // The bare ".wav" passes although std::filesystem would call it a name without an extension.
    for (const char *name : {"a.wav", "x.y.wav", ".wav"})
        EXPECT_TRUE(HasLibraryExtension(name)) << name;
    for (const char *name : {"a.WAV", "a.Wav", "a.mp3", "a.wma", "wav", "a.wav.mp3", "a.wav "})
        EXPECT_FALSE(HasLibraryExtension(name)) << name;
}

TEST(SamplingDialog, OffersTheRatesUpToTheMaximum)
{
    EXPECT_EQ(OfferedRates(8000), (std::vector<int>{4000, 6000, 8000}));
    // A maximum between two rates offers the ones below it, not the maximum itself.
    EXPECT_EQ(OfferedRates(5000), (std::vector<int>{4000}));
    EXPECT_TRUE(OfferedRates(3000).empty());
    EXPECT_EQ(OfferedRates(22000), std::vector<int>(kStandardRates.begin(), kStandardRates.end()));
    EXPECT_EQ(RateOfDialogLine("16000"), 16000);
    EXPECT_EQ(RateOfDialogLine(""), 0); // the empty line cancels
}

} // namespace
} // namespace vox
