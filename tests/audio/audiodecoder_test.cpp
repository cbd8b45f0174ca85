/*
 * Checks DecodeToMonoPcm and ResampleMonoPcm on generated tones and noise: length, channel mixing,
 * frequency response, repeatability and error texts. The fixture encodes one tone into its formats
 * once for the suite; tests that need other sounds write them to a folder of their own. Levels are
 * measured at one frequency, in dB relative to full scale.
 */
#include "media/audiodecoder.h"

#include "tests/audio/soundfixtures.h"
#include "tests/audio/tonemeter.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sys/stat.h>

namespace vox {
namespace {

using test::TemporaryFolder;

// A 2.5 s stereo 44100 Hz tone as WAV, MP3 and WMA.
class DecodeFixture : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, so the encoding with FFmpeg is not repeated
    // per test. The files are shared, so tests must only read them.
    static void SetUpTestSuite()
    {
        s_folder = new TemporaryFolder;
        const auto tone = test::Tone(44100, 2.5, 440.0);
        test::WritePcmWav(wav(), 44100, {tone, tone});
        ASSERT_TRUE(test::EncodeWithFfmpeg(wav(), path("tone.mp3")));
        ASSERT_TRUE(test::EncodeWithFfmpeg(wav(), path("tone.wma")));
    }
    static void TearDownTestSuite() { delete s_folder; }

    static std::filesystem::path path(const std::string &name) { return *s_folder / name; }
    static std::filesystem::path wav() { return path("tone.wav"); }

    static TemporaryFolder *s_folder;
};
TemporaryFolder *DecodeFixture::s_folder = nullptr;

TEST_F(DecodeFixture, LengthIsDurationTimesRate)
{
    // WMA files do not record their exact length; the decoder can be short by one codec frame.
    const struct
    {
        const char *name;
        int toleranceAt44100;
    } inputs[] = {{"tone.wav", 0}, {"tone.mp3", 0}, {"tone.wma", 2048}};
    for (const auto &input : inputs) {
        // Rate 0 keeps the file's 44100 Hz.
        for (int rate : {8000, 16000, 22000, 0}) {
            MonoPcm pcm;
            Text error;
            ASSERT_TRUE(DecodeToMonoPcm(path(input.name), rate, pcm, error)) << error;
            const int expectedRate = rate ? rate : 44100;
            EXPECT_EQ(pcm.sampleRate, expectedRate);
            const double expected = 2.5 * expectedRate;
            // The codec shortfall is given at 44100 Hz and scales with the output rate: for WMA at
            // 8000 Hz, 2048 * 8000 / 44100 is about 372 samples, plus 1 for rounding.
            const double tolerance = 1.0 + input.toleranceAt44100 * expectedRate / 44100.0;
            EXPECT_NEAR(double(pcm.samples.size()), expected, tolerance) << input.name << " at " << rate;
        }
    }
}

TEST_F(DecodeFixture, MixesChannelsToTheirAverage)
{
    TemporaryFolder folder;
    const auto tone = test::Tone(16000, 1.0, 1000.0, 0.8);
    std::vector<std::int16_t> inverted(tone.size()), silent(tone.size(), 0);
    // The tone peaks at 0.8 of full scale, so negating it cannot overflow 16 bits.
    for (std::size_t i = 0; i < tone.size(); ++i)
        inverted[i] = static_cast<std::int16_t>(-tone[i]);
    test::WritePcmWav(folder / "cancel.wav", 16000, {tone, inverted});
    test::WritePcmWav(folder / "left.wav", 16000, {tone, silent});

    MonoPcm pcm;
    Text error;
    ASSERT_TRUE(DecodeToMonoPcm(folder / "cancel.wav", 0, pcm, error)) << error;
    EXPECT_LT(test::ToneLevelDb(pcm.samples, 16000, 1000.0), -80.0);
    ASSERT_TRUE(DecodeToMonoPcm(folder / "left.wav", 0, pcm, error)) << error;
    // With one channel silent the average halves 0.8 to 0.4, about -8 dB; a plain sum would give
    // 0.8, about -1.9 dB, and fail.
    EXPECT_NEAR(test::ToneLevelDb(pcm.samples, 16000, 1000.0), 20 * std::log10(0.4), 0.05);
    EXPECT_EQ(pcm.samples.size(), tone.size());
}

TEST_F(DecodeFixture, KeepsContentUpToTheTargetBand)
{
    // One resampling straight to 22000 Hz keeps a 6 kHz tone that an 8000 Hz stage would remove.
    TemporaryFolder folder;
    test::WritePcmWav(folder / "high.wav", 44100, {test::Tone(44100, 1.0, 6000.0)});
    MonoPcm pcm;
    Text error;
    ASSERT_TRUE(DecodeToMonoPcm(folder / "high.wav", 22000, pcm, error)) << error;
    // Tone() was given no amplitude; the expected level rests on its default being 0.5 of full
    // scale.
    EXPECT_NEAR(test::ToneLevelDb(pcm.samples, 22000, 6000.0), 20 * std::log10(0.5), 0.1);
}

TEST_F(DecodeFixture, ResamplingTo8000PassesTheBandAndRejectsAliases)
{
    TemporaryFolder folder;
    // Above the 4000 Hz limit a tone folds back to 8000 minus its frequency: 4400 lands at 3600
    // and 6000 at 2000. Measuring there finds what the filter let through.
    const struct
    {
        double frequency;
        double alias; // where the tone lands at 8000 Hz
        bool passes;
    } tones[] = {{3600.0, 3600.0, true}, {4400.0, 3600.0, false}, {6000.0, 2000.0, false}};
    for (const auto &tone : tones) {
        test::WritePcmWav(folder / "t.wav", 44100, {test::Tone(44100, 2.0, tone.frequency, 0.9)});
        MonoPcm pcm;
        Text error;
        ASSERT_TRUE(DecodeToMonoPcm(folder / "t.wav", 8000, pcm, error)) << error;
        // Subtracting the input's level leaves the gain of the resampler: near 0 dB in the band,
        // below -100 dB for aliases.
        const double level = test::ToneLevelDb(pcm.samples, 8000, tone.alias) - 20 * std::log10(0.9);
        if (tone.passes)
            EXPECT_NEAR(level, 0.0, 0.1) << tone.frequency;
        else
            EXPECT_LT(level, -100.0) << tone.frequency;
    }
}

// The preview resamples off-rate sounds in memory: the same samples give the same result each time.
TEST(ResampleMonoPcm, GivesTheSameSamplesEveryTime)
{
    const MonoPcm in{22050, test::Noise(22050, 0.5)};
    Text error;
    MonoPcm first;
    MonoPcm second;
    ASSERT_TRUE(ResampleMonoPcm(in, 8000, first, error)) << error;
    ASSERT_TRUE(ResampleMonoPcm(in, 8000, second, error)) << error;
    // Half a second of noise, 11025 samples at 22050 Hz, becomes 4000 samples at 8000 Hz.
    EXPECT_EQ(first.samples.size(), 4000u);
    EXPECT_TRUE(first.samples == second.samples);
}

TEST_F(DecodeFixture, BadInputGivesOneClearError)
{
    TemporaryFolder folder;
    std::ofstream(folder / "empty.wav").close();
    std::ofstream(folder / "text.wav") << "These are not the sounds you are looking for.\n";
    // Copies the first part of a file. `| 1` makes the length odd, so the cut WAV also ends inside
    // a 16-bit sample.
    const auto cut = [&](const std::filesystem::path &from, const std::string &name, double fraction) {
        std::ifstream in(from, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::ofstream(folder / name, std::ios::binary) << bytes.substr(0, std::size_t(bytes.size() * fraction) | 1);
    };
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    cut(wav(), "cut.wav", 0.6);
    cut(path("tone.mp3"), "cut.mp3", 0.5);
    ASSERT_TRUE(test::RunFfmpeg({"-f", "lavfi", "-i", "color=c=red:s=16x16", "-frames:v", "1",
                                 (folder / "picture.png").string()}));

    // The empty name makes folder / name the folder itself. The picture is a real media file, but
    // one without an audio stream.
    const struct
    {
        std::string name;
        std::string says;
    } cases[] = {
        {"missing.wav", "not found"},
        {"empty.wav", "is empty"},
        {"text.wav", "is not a sound file"},
        {"cut.wav", "damaged or cut short"},
        {"cut.mp3", "damaged or cut short"},
        {"picture.png", "holds no sound"},
        {"", "is a folder"},
        {"pipe.wav", "is not a regular file"}, // reading would wait for a writer for ever
    };
    for (const auto &bad : cases) {
        MonoPcm pcm;
        Text error;
        EXPECT_FALSE(DecodeToMonoPcm(folder / bad.name, 8000, pcm, error)) << bad.name;
        EXPECT_NE(error.english().find(bad.says), std::string::npos) << bad.name << ": " << error;
        // A failed decode must not hand over partial samples, even for the cut files, whose
        // beginnings are sound.
        EXPECT_TRUE(pcm.samples.empty());
    }
}

} // namespace
} // namespace vox
