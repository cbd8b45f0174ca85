/*
 * Applies a gain to a whole sound, with a limiter only where the peak calls for one, and searches
 * for the gain that lands on the target loudness. LevelGainDb runs LevelledSamples as a trial each
 * round, so the loudness it judges is that of the limited samples.
 */
#include "editor/soundtools/soundlevel.h"

#include "editor/soundtools/loudnessmeter.h"
#include "editor/soundtools/peaklimiter.h"
#include "editor/soundtools/soundmeasure.h"
#include "editor/soundtools/wavsound.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace vox {
namespace {

constexpr double kLimiterWindowMs = 5.0; // how far ahead of a peak the limiter starts to lower the gain
constexpr int kLimitedRounds = 6;

// Amplitude, not power: -20 dB is a factor of 0.1.
double FromDb(double db) { return std::pow(10.0, db / 20.0); }

} // namespace

bool LevelledSamples(const WavSound &sound, const SoundMeasure &measure, double gainDb, double ceilingDb,
                     const std::function<void(std::span<const double>)> &take, Text &error)
{
    const double gain = FromDb(gainDb);
    const double ceiling = FromDb(ceilingDb);
    const auto channels = static_cast<std::size_t>(sound.channels());
    // The gain takes a sample above the ceiling only if it takes the largest one there.
    std::optional<PeakLimiter> limiter;
    // A peak of 0.5 raised by 6 dB reaches about 0.998, above the 0.891 of a -1 dB ceiling, so it
    // is limited. The window is 240 frames at 48000 Hz and at least one at very low rates.
    if (measure.peak * gain > ceiling)
        limiter.emplace(channels, static_cast<std::size_t>(std::max(1.0, kLimiterWindowMs * sound.sampleRate() / 1000.0)),
                        gain, ceiling);
    std::vector<double> out;
    const bool read = sound.readSamples(0, sound.frameCount(), [&](std::span<const float> samples) {
        // The limiter appends to `out`, so without this the previous block would be handed over
        // again.
        out.clear();
        if (limiter) {
            limiter->push(samples, out);
        } else {
            out.resize(samples.size());
            for (std::size_t i = 0; i < samples.size(); ++i)
                out[i] = samples[i] * gain;
        }
        take(out);
    }, error);
    if (!read)
        return false;
    if (limiter) {
        // The limiter still holds its last frames; leaving this out would cut off the end of the
        // sound.
        out.clear();
        limiter->finish(out);
        take(out);
    }
    return true;
}

bool LevelGainDb(const WavSound &sound, const SoundMeasure &measure, double targetLufs, double ceilingDb,
                 double &gainDb, Text &error)
{
    // Exact when nothing is limited. From -20 to -16 LUFS it starts at 4 dB; if limiting leaves
    // -16.5, the next round tries 4.5.
    gainDb = targetLufs - measure.loudnessLufs;
    // Limiting takes loudness away: measure what is left and raise the gain by the shortfall.
    for (int round = 0; round < kLimitedRounds; ++round) {
        LoudnessMeter meter(sound.channels(), sound.sampleRate(), sound.frameCount());
        std::vector<float> level;
        const bool read = LevelledSamples(sound, measure, gainDb, ceilingDb, [&](std::span<const double> samples) {
            level.assign(samples.begin(), samples.end());
            meter.add(level);
        }, error);
        if (!read)
            return false;
        const double reached = meter.loudness();
        // A loudness that isn't finite would make the gain infinite, so the search stops with the
        // gain it has. After the last round the latest gain stands, even if the target was not
        // reached.
        if (!std::isfinite(reached) || std::fabs(reached - targetLufs) <= kLevelToleranceLu)
            break;
        gainDb += targetLufs - reached;
    }
    return true;
}

} // namespace vox
