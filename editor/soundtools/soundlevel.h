#pragma once

#include "common/text.h"

#include <functional>
#include <span>

namespace vox {

class WavSound;
struct SoundMeasure;

constexpr double kDefaultTargetLufs = -16.0;
constexpr double kDefaultCeilingDb = -1.0;
// How near the target a levelled sound must come, and how near one must be to be left as it is.
constexpr double kLevelToleranceLu = 0.1;

// Level brings a sound to a loudness by one gain. Where the gain would take a sample above the
// ceiling (dBFS), a look-ahead limiter lowers the gain around it just enough (PeakLimiter), and
// the gain is raised again so that the limited sound still reaches the target. The gain works on
// the samples as the file holds them: a float sample above full scale is turned down, not cut.

// The gain (dB) that brings `sound`, measured as `measure`, to `targetLufs`. False with `error`
// set when the sound's file cannot be read.
bool LevelGainDb(const WavSound &sound, const SoundMeasure &measure, double targetLufs, double ceilingDb,
                 double &gainDb, Text &error);
// Hands `take` the sound's samples (full scale 1.0, interleaved) with the gain applied and limited,
// in blocks; `measure` is the sound's own.
bool LevelledSamples(const WavSound &sound, const SoundMeasure &measure, double gainDb, double ceilingDb,
                     const std::function<void(std::span<const double>)> &take, Text &error);

} // namespace vox
