#pragma once

#include "common/soundlength.h"
#include "common/text.h"
#include "editor/soundtools/loudnessmeter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vox {

class WavSound;

constexpr double kDefaultSilenceThresholdDb = -50.0;

// What the sound tools know of a sound: its silent ends, its peak and its loudness.
struct SoundMeasure
{
    int sampleRate = 0;
    std::size_t frames = 0;
    std::size_t leadingFrames = 0;  // frames before the first one at or above the threshold
    std::size_t trailingFrames = 0; // frames after the last one at or above it
    double peak = 0;                // the largest sample, full scale 1.0 (a float file may go above)
    double peakDb = 0;              // dBFS of the largest sample; -infinity for digital silence
    double loudnessLufs = 0;        // integrated loudness; -infinity when nothing is audible

    bool silent() const { return leadingFrames == frames; }
    // In whole milliseconds, truncated as the library states lengths.
    std::int64_t lengthMs() const { return SoundLengthMs(frames, sampleRate); }
    std::int64_t leadingMs() const { return SoundLengthMs(leadingFrames, sampleRate); }
    std::int64_t trailingMs() const { return SoundLengthMs(trailingFrames, sampleRate); }
};

// Measures a sound handed over in blocks of interleaved samples of full scale 1.0. A sample
// below `thresholdDb` (dBFS) on every channel counts as silence; a sound with none above it is
// silent throughout (all leading).
class SoundMeter
{
public:
    // `expectedFrames` tells the loudness meter how long the sound is; without `loudness` the
    // loudness is left at -infinity, in one quick pass.
    SoundMeter(int channels, int sampleRate, double thresholdDb, std::uint64_t expectedFrames, bool loudness = true);

    void add(std::span<const float> samples);
    SoundMeasure result() const;

private:
    std::size_t m_channels;
    int m_sampleRate;
    float m_threshold;
    std::uint64_t m_frames = 0;
    std::uint64_t m_firstLoud = 0; // valid when m_anyLoud
    std::uint64_t m_lastLoud = 0;
    bool m_anyLoud = false;
    float m_peak = 0;
    std::unique_ptr<LoudnessMeter> m_loudness;
};

// The figures of interleaved samples held whole, without the loudness.
SoundMeasure MeasureLevels(const std::vector<float> &samples, int channels, int sampleRate,
                           double thresholdDb = kDefaultSilenceThresholdDb);
// Reads the sound in blocks; false with `error` set when its file cannot be read.
bool MeasureSound(const WavSound &sound, double thresholdDb, SoundMeasure &measure, Text &error);

// The loudness of interleaved samples held whole (see LoudnessMeter).
double MeasureLoudness(const float *samples, std::size_t frames, int channels, int sampleRate);
// Whether this build measures loudness at all (the Windows build has no libebur128).
bool LoudnessMeasured();

} // namespace vox
