#pragma once

#include <vector>

namespace vox {

constexpr double kDefaultTargetLufs = -16.0;
constexpr double kDefaultCeilingDb = -1.0;

// Brings interleaved samples (full scale 1.0) to `targetLufs` by a gain. Where the gain would take
// a sample above `ceilingDb` (dBFS), a look-ahead limiter lowers the gain around it just enough,
// and the gain is raised again so that the limited sound still reaches the target.
// `loudnessLufs` is the samples' own loudness; a sound without one (silence) is returned as it is.
std::vector<double> LevelSamples(const std::vector<float> &samples, int channels, int sampleRate,
                                 double loudnessLufs, double targetLufs = kDefaultTargetLufs,
                                 double ceilingDb = kDefaultCeilingDb);

} // namespace vox
