#include "editor/soundtools/soundedit.h"
#include "editor/soundtools/wavsound.h"

#include "tests/soundtools/pcmfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace vox {
namespace {

WavSound Parsed(const std::vector<std::uint8_t> &bytes)
{
    WavSound sound;
    Text error;
    EXPECT_TRUE(WavSound::Parse(bytes, sound, error)) << error;
    return sound;
}

// A plan for the file `file`, with the bytes it writes.
struct Edit
{
    SoundEditPlan plan;
    std::vector<std::uint8_t> bytes;
};

Edit Planned(const std::vector<std::uint8_t> &file, SoundTool tool, const SoundToolSettings &settings = {})
{
    Edit edit;
    Text error;
    EXPECT_TRUE(PlanSoundEdit(Parsed(file), tool, settings, edit.plan, error)) << error;
    edit.bytes = test::WrittenBytes(edit.plan.bytes);
    return edit;
}

// The bytes before the data: RIFF header and format chunk, the RIFF size left out.
std::vector<std::uint8_t> FormatBytes(const std::vector<std::uint8_t> &file)
{
    return std::vector<std::uint8_t>(file.begin() + 8, file.begin() + 36);
}

std::vector<std::uint8_t> TailChunk(const std::vector<std::uint8_t> &file)
{
    return std::vector<std::uint8_t>(file.end() - 26, file.end());
}

// Every format Load takes: 8, 16, 24-bit and float, mono and stereo, at each standard rate.
std::vector<test::PcmFormat> LoadableFormats()
{
    std::vector<test::PcmFormat> formats;
    const test::PcmFormat kinds[] = {{8, false, 1, 0}, {16, false, 2, 0}, {24, false, 1, 0}, {32, true, 2, 0},
                                     {16, false, 1, 0}};
    int k = 0;
    for (int rate = 4000; rate <= 22000; rate += 2000) {
        test::PcmFormat format = kinds[k++ % 5];
        format.rate = rate;
        formats.push_back(format);
    }
    return formats;
}

std::string Describe(const test::PcmFormat &f)
{
    return std::to_string(f.bits) + (f.isFloat ? "f" : "") + "-bit, " + std::to_string(f.channels) + " ch, " +
           std::to_string(f.rate) + " Hz";
}

TEST(Trim, KeepsThePadAndTheSamplesBetweenInTheirOwnFormat)
{
    for (const test::PcmFormat &format : LoadableFormats()) {
        SCOPED_TRACE(Describe(format));
        const std::vector<std::uint8_t> file = test::PcmWavBytes(format, test::TonePadded(format, 300, 500, 200, 0.5));
        SoundToolSettings settings;
        const Edit edit = Planned(file, SoundTool::Trim, settings);
        const SoundEditPlan &plan = edit.plan;
        ASSERT_TRUE(plan.changes);

        const WavSound trimmed = Parsed(edit.bytes);
        const auto pad = static_cast<std::size_t>(std::llround(settings.padMs * format.rate / 1000.0));
        const FrameRange keep{plan.before.leadingFrames - pad, trimmed.frameCount()};
        EXPECT_EQ(keep.count, plan.before.frames - plan.before.leadingFrames - plan.before.trailingFrames + 2 * pad);
        EXPECT_EQ(plan.after.leadingFrames, pad);
        EXPECT_EQ(plan.after.trailingFrames, pad);

        // The frames kept are the original's, byte for byte, and the format and other chunks stay.
        const std::size_t align = static_cast<std::size_t>(format.channels * format.bits / 8);
        const auto from = file.begin() + 44 + static_cast<std::ptrdiff_t>(keep.first * align);
        EXPECT_TRUE(std::equal(from, from + static_cast<std::ptrdiff_t>(keep.count * align), edit.bytes.begin() + 44));
        EXPECT_EQ(FormatBytes(edit.bytes), FormatBytes(file));
        EXPECT_EQ(TailChunk(edit.bytes), TailChunk(file));
    }
}

TEST(Trim, LeavesAShortPadAloneAndASilentSoundWhole)
{
    const test::PcmFormat format{16, false, 1, 8000};
    SoundToolSettings settings;
    // Ends shorter than the pad are not lengthened.
    const SoundEditPlan shortPad =
        Planned(test::PcmWavBytes(format, test::TonePadded(format, 5, 300, 0, 0.5)), SoundTool::Trim, settings).plan;
    EXPECT_FALSE(shortPad.changes);
    EXPECT_EQ(shortPad.leftAsIs, LeftAsIs::NoSilenceToTrim);
    // A sound with nothing above the threshold is kept whole, not cut to nothing, and said to be silent.
    const SoundEditPlan silent =
        Planned(test::PcmWavBytes(format, std::vector<double>(4000, 0.0)), SoundTool::Trim, settings).plan;
    EXPECT_FALSE(silent.changes);
    EXPECT_EQ(silent.leftAsIs, LeftAsIs::Silent);
    EXPECT_EQ(silent.after.frames, 4000u);
}

// A writer that left out the pad byte after data of odd size, with a chunk after it: the trim
// keeps that chunk whole.
TEST(Trim, KeepsTheChunkAfterDataWhosePadByteIsLeftOut)
{
    const test::PcmFormat format{8, false, 1, 8000};
    std::vector<std::uint8_t> file = test::PcmWavBytes(format, test::TonePadded(format, 300, 500.125, 200, 0.5));
    const std::size_t dataSize = file[40] | file[41] << 8 | file[42] << 16;
    ASSERT_EQ(dataSize % 2, 1u);
    file.erase(file.begin() + static_cast<std::ptrdiff_t>(44 + dataSize)); // the pad byte

    const Edit edit = Planned(file, SoundTool::Trim);
    ASSERT_TRUE(edit.plan.changes);
    EXPECT_EQ(TailChunk(edit.bytes), TailChunk(file));
    WavLayout layout;
    Text error;
    ASSERT_TRUE(ParseWavLayout(edit.bytes, layout, error)) << error;
    EXPECT_EQ(layout.tailOffset + 26, edit.bytes.size());
}

struct LevelCase
{
    const char *what;
    double amplitude;
    double clickAmplitude; // 0: none
};

TEST(Level, ReachesTheTargetWithoutClippingInEveryFormat)
{
    const LevelCase cases[] = {{"quiet tone, plain gain", 0.02, 0.0},
                               {"loud tone, turned down", 0.9, 0.0},
                               {"quiet tone with loud clicks, limited", 0.05, 0.95}};
    for (const LevelCase &c : cases) {
        for (const test::PcmFormat &format : LoadableFormats()) {
            SCOPED_TRACE(std::string(c.what) + ", " + Describe(format));
            std::vector<double> samples = test::TonePadded(format, 100, 1500, 100, c.amplitude, 440.0);
            for (std::size_t i = 0; c.clickAmplitude > 0 && i + 1 < samples.size(); i += samples.size() / 7)
                samples[i] = c.clickAmplitude;
            const std::vector<std::uint8_t> file = test::PcmWavBytes(format, samples);
            SoundToolSettings settings;
            const Edit edit = Planned(file, SoundTool::Level, settings);
            const SoundEditPlan &plan = edit.plan;
            ASSERT_TRUE(plan.changes);
            // 8-bit rounding moves the loudness of a quiet tone a little more.
            EXPECT_NEAR(plan.after.loudnessLufs, settings.targetLufs, 0.5);
            EXPECT_LE(plan.after.peakDb, settings.ceilingDb + (format.bits == 8 ? 0.1 : 0.01));
            EXPECT_EQ(plan.after.frames, plan.before.frames);
            EXPECT_EQ(FormatBytes(edit.bytes), FormatBytes(file));
            EXPECT_EQ(TailChunk(edit.bytes), TailChunk(file));
        }
    }
}

TEST(Level, LeavesSilenceAsItIs)
{
    const test::PcmFormat format{16, false, 1, 8000};
    const SoundEditPlan silent = Planned(test::PcmWavBytes(format, std::vector<double>(8000, 0.0)), SoundTool::Level).plan;
    EXPECT_FALSE(silent.changes);
    EXPECT_EQ(silent.leftAsIs, LeftAsIs::Silent);
}

std::vector<float> SamplesOf(const std::vector<std::uint8_t> &file)
{
    std::vector<float> samples;
    Text error;
    EXPECT_TRUE(Parsed(file).samples(samples, error)) << error;
    return samples;
}

// A float sound peaking at +6 dBFS: the gain works on its samples as the file holds them, so its
// crests above full scale come down with the rest instead of being cut flat first.
TEST(Level, TurnsAFloatSoundAboveFullScaleDownWithoutCuttingItsCrests)
{
    const test::PcmFormat format{32, true, 1, 16000};
    const std::vector<std::uint8_t> file = test::PcmWavBytes(format, test::TonePadded(format, 200, 1000, 200, 2.0, 440.0));
    const Edit edit = Planned(file, SoundTool::Level);
    ASSERT_TRUE(edit.plan.changes);
    EXPECT_NEAR(edit.plan.before.peakDb, 6.02, 0.01);
    EXPECT_NEAR(edit.plan.after.loudnessLufs, kDefaultTargetLufs, kLevelToleranceLu);
    EXPECT_LE(edit.plan.after.peakDb, kDefaultCeilingDb);
    EXPECT_EQ(FormatBytes(edit.bytes), FormatBytes(file)) << "still 32-bit float";

    // One gain for every sample: the levelled sound is the original scaled.
    const std::vector<float> before = SamplesOf(file);
    const std::vector<float> after = SamplesOf(edit.bytes);
    ASSERT_EQ(before.size(), after.size());
    const double gain = after[3200] / before[3200]; // the first crest of the tone
    std::size_t aboveFullScale = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        aboveFullScale += std::fabs(before[i]) > 1.0f;
        if (std::fabs(before[i]) > 0.01f) {
            ASSERT_NEAR(after[i] / before[i], gain, gain * 1e-6) << "sample " << i << " of " << before[i];
        }
    }
    EXPECT_GT(aboveFullScale, before.size() / 4);
}

TEST(Level, LeavesASoundWithinATenthOfALoudnessUnitOfTheTargetAsItIs)
{
    const test::PcmFormat format{16, false, 1, 16000};
    const std::vector<std::uint8_t> levelled =
        Planned(test::PcmWavBytes(format, test::TonePadded(format, 100, 1500, 100, 0.05)), SoundTool::Level).bytes;
    const SoundEditPlan again = Planned(levelled, SoundTool::Level).plan;
    EXPECT_FALSE(again.changes);
    EXPECT_EQ(again.leftAsIs, LeftAsIs::AtTarget);

    // Another target calls for a level, and so does a peak above the ceiling at the target.
    SoundToolSettings quieter;
    quieter.targetLufs = -20;
    EXPECT_TRUE(Planned(levelled, SoundTool::Level, quieter).plan.changes);
    const std::vector<float> samples = SamplesOf(levelled);
    std::vector<double> clicked(samples.begin(), samples.end());
    clicked[8000] = 0.99;
    const SoundEditPlan limited = Planned(test::PcmWavBytes(format, clicked), SoundTool::Level).plan;
    EXPECT_NEAR(limited.before.loudnessLufs, kDefaultTargetLufs, kLevelToleranceLu);
    EXPECT_TRUE(limited.changes);
    EXPECT_LE(limited.after.peakDb, kDefaultCeilingDb + 0.01);
}

} // namespace
} // namespace vox
