#pragma once

#include "common/soundlength.h"

#include <cstddef>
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
    double peakDb = 0;              // dBFS of the largest sample; -infinity for digital silence
    double loudnessLufs = 0;        // integrated loudness; -infinity when nothing is audible

    bool silent() const { return leadingFrames == frames; }
    // In whole milliseconds, truncated as the library states lengths.
    std::int64_t lengthMs() const { return SoundLengthMs(frames, sampleRate); }
    std::int64_t leadingMs() const { return SoundLengthMs(leadingFrames, sampleRate); }
    std::int64_t trailingMs() const { return SoundLengthMs(trailingFrames, sampleRate); }
};

// Measures interleaved samples of full scale 1.0. A sample below `thresholdDb` (dBFS) on every
// channel counts as silence; a sound with none above it is silent throughout (all leading).
SoundMeasure MeasureSamples(const std::vector<float> &samples, int channels, int sampleRate,
                            double thresholdDb = kDefaultSilenceThresholdDb);
// The same without the loudness (left at -infinity), in one quick pass over the samples.
SoundMeasure MeasureLevels(const std::vector<float> &samples, int channels, int sampleRate,
                           double thresholdDb = kDefaultSilenceThresholdDb);
SoundMeasure MeasureSound(const WavSound &sound, double thresholdDb = kDefaultSilenceThresholdDb);

// The EBU R 128 loudness of interleaved samples, in LUFS, by libebur128: gated integrated
// loudness, or for a sound shorter than one 400 ms gating block its loudness over its whole length.
double MeasureLoudness(const float *samples, std::size_t frames, int channels, int sampleRate);
// Whether this build measures loudness at all (the Windows build has no libebur128).
bool LoudnessMeasured();

} // namespace vox
