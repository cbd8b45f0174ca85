/*
 * Checks sound measurement against signals whose answer is known beforehand. A tone with silent
 * ends is packed as WAV bytes, parsed back and measured, so the sample conversion is tested
 * together with the measuring. The table compares silence, length and peak with the numbers the
 * tone was built from, and the loudness with what libebur128 gives for the samples before packing.
 * The last test covers full silence, a very short sound and the effect of the threshold.
 */
#include "editor/soundtools/soundmeasure.h"
#include "editor/soundtools/wavsound.h"

#include "tests/soundtools/pcmfixture.h"

#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>

namespace vox {
namespace {

// A failed parse or measurement is reported but does not stop the test: the caller still gets the
// measure, filled as far as it went.
SoundMeasure Measured(const test::PcmFormat &format, const std::vector<double> &samples,
                      double thresholdDb = kDefaultSilenceThresholdDb)
{
    WavSound sound;
    SoundMeasure measure;
    Text error;
    EXPECT_TRUE(WavSound::Parse(test::PcmWavBytes(format, samples), sound, error)) << error;
    EXPECT_TRUE(MeasureSound(sound, thresholdDb, measure, error)) << error;
    return measure;
}

// libebur128 itself, fed the same samples as doubles.
double ReferenceLoudness(const test::PcmFormat &format, const std::vector<double> &samples)
{
    ebur128_state *state = ebur128_init(static_cast<unsigned>(format.channels), static_cast<unsigned long>(format.rate),
                                        EBUR128_MODE_I);
    // The samples are interleaved while the library counts frames: 1100 ms of stereo at 22000 Hz
    // are 48400 values but 24200 frames.
    ebur128_add_frames_double(state, samples.data(), samples.size() / static_cast<std::size_t>(format.channels));
    double loudness = 0;
    ebur128_loudness_global(state, &loudness);
    ebur128_destroy(&state);
    return loudness;
}

struct MeasureCase
{
    test::PcmFormat format;
    double leadMs, toneMs, tailMs, amplitude;
};

class MeasureTable : public testing::TestWithParam<MeasureCase>
{
};

TEST_P(MeasureTable, FindsTheSilentEndsThePeakAndTheLoudness)
{
    const MeasureCase &c = GetParam();
    const std::vector<double> samples = test::TonePadded(c.format, c.leadMs, c.toneMs, c.tailMs, c.amplitude);
    const SoundMeasure m = Measured(c.format, samples);

    // Silence is counted in whole frames, so one frame is the finest step to expect: 0.0625 ms at
    // 16000 Hz, 0.25 ms at 4000 Hz.
    const double frameMs = 1000.0 / c.format.rate;
    EXPECT_NEAR(m.leadingMs(), c.leadMs, frameMs);
    // The tone's last frames pass through zero below the threshold: allow one period of 997 Hz.
    EXPECT_NEAR(m.trailingMs(), c.tailMs, 1.1);
    EXPECT_NEAR(m.lengthMs(), c.leadMs + c.toneMs + c.tailMs, frameMs);
    // An amplitude of 0.5 gives -6.02 dB, 0.05 gives -26.02 dB.
    EXPECT_NEAR(m.peakDb, 20 * std::log10(c.amplitude), 0.1);
    EXPECT_NEAR(m.loudnessLufs, ReferenceLoudness(c.format, samples), 0.1);
}

// Gives names such as 16bitStereo22000. GoogleTest needs them unique, so two cases must not share
// bits, kind, channels and rate.
std::string CaseName(const testing::TestParamInfo<MeasureCase> &info)
{
    const test::PcmFormat &f = info.param.format;
    return std::to_string(f.bits) + (f.isFloat ? "float" : "bit") + (f.channels == 2 ? "Stereo" : "Mono") +
           std::to_string(f.rate);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, MeasureTable,
    testing::Values(MeasureCase{{16, false, 1, 16000}, 250, 1500, 400, 0.5},
                    MeasureCase{{8, false, 1, 8000}, 120, 1000, 80, 0.25},
                    MeasureCase{{16, false, 2, 22000}, 0, 800, 300, 0.1},
                    MeasureCase{{24, false, 1, 4000}, 500, 1200, 0, 0.7},
                    MeasureCase{{32, true, 2, 12000}, 40, 2000, 40, 0.05},
                    // Read in two blocks, the trailing silence in the second.
                    MeasureCase{{16, false, 2, 20000}, 1000, 3000, 1500, 0.3}),
    CaseName);

TEST(SoundMeasure, SilenceAndShortSounds)
{
    const test::PcmFormat format{16, false, 1, 16000};
    const SoundMeasure silent = Measured(format, std::vector<double>(1600, 0.0));
    EXPECT_TRUE(silent.silent());
    // A sound without anything above the threshold counts as leading silence from end to end, so
    // that no frame is counted twice.
    EXPECT_EQ(silent.leadingFrames, 1600u);
    EXPECT_EQ(silent.trailingFrames, 0u);
    EXPECT_TRUE(std::isinf(silent.peakDb) && silent.peakDb < 0);
    EXPECT_TRUE(std::isinf(silent.loudnessLufs) && silent.loudnessLufs < 0);

    // Shorter than one 400 ms gating block: the loudness over the whole sound, as a long one has it.
    const SoundMeasure beep = Measured(format, test::TonePadded(format, 0, 200, 0, 0.5));
    const SoundMeasure tone = Measured(format, test::TonePadded(format, 0, 2000, 0, 0.5));
    EXPECT_NEAR(beep.loudnessLufs, tone.loudnessLufs, 0.1);

    // The threshold decides: a tone at −60 dBFS is silence at −50 and sound at −70.
    const std::vector<double> quiet = test::TonePadded(format, 100, 500, 100, 0.001);
    EXPECT_TRUE(Measured(format, quiet, -50).silent());
    EXPECT_NEAR(Measured(format, quiet, -70).leadingMs(), 100, 0.1);
}

} // namespace
} // namespace vox
