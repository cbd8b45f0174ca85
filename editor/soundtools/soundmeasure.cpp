#include "editor/soundtools/soundmeasure.h"

#include "editor/soundtools/wavsound.h"

#ifndef VOX_WITHOUT_LOUDNESS
#include <ebur128.h>
#endif

#include <cmath>
#include <limits>
#include <memory>

namespace vox {
namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
constexpr std::size_t kGatingBlockMs = 400;

#ifndef VOX_WITHOUT_LOUDNESS
struct StateDeleter
{
    void operator()(ebur128_state *state) const { ebur128_destroy(&state); }
};
#endif

// The first frame from the front (or the back) with a sample at or above `level`.
std::size_t QuietFrames(const std::vector<float> &samples, int channels, float level, bool fromEnd)
{
    const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
    for (std::size_t k = 0; k < frames; ++k) {
        const std::size_t frame = fromEnd ? frames - 1 - k : k;
        for (int c = 0; c < channels; ++c) {
            if (std::fabs(samples[frame * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)]) >= level)
                return k;
        }
    }
    return frames;
}

} // namespace

double MeasureLoudness(const float *samples, std::size_t frames, int channels, int sampleRate)
{
    if (frames == 0 || channels <= 0 || sampleRate <= 0)
        return kMinusInfinity;
#ifdef VOX_WITHOUT_LOUDNESS
    static_cast<void>(samples);
    return kMinusInfinity; // a build without libebur128 (Windows) measures no loudness
#else
    std::unique_ptr<ebur128_state, StateDeleter> state(
        ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate), EBUR128_MODE_I));
    if (!state)
        return kMinusInfinity;
    const std::size_t lengthMs = (frames * 1000 + static_cast<std::size_t>(sampleRate) - 1) / sampleRate;
    // The state keeps at least one block of 400 ms, so the window of a shorter sound is at hand.
    const bool shorterThanABlock = lengthMs < kGatingBlockMs;
    if (ebur128_add_frames_float(state.get(), samples, frames) != EBUR128_SUCCESS)
        return kMinusInfinity;
    double loudness = kMinusInfinity;
    const int result = shorterThanABlock ? ebur128_loudness_window(state.get(), lengthMs, &loudness)
                                         : ebur128_loudness_global(state.get(), &loudness);
    return result == EBUR128_SUCCESS && std::isfinite(loudness) ? loudness : kMinusInfinity;
#endif
}

bool LoudnessMeasured()
{
#ifdef VOX_WITHOUT_LOUDNESS
    return false;
#else
    return true;
#endif
}

SoundMeasure MeasureLevels(const std::vector<float> &samples, int channels, int sampleRate, double thresholdDb)
{
    SoundMeasure measure;
    measure.sampleRate = sampleRate;
    measure.frames = channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    const auto level = static_cast<float>(std::pow(10.0, thresholdDb / 20.0));
    measure.leadingFrames = QuietFrames(samples, channels, level, false);
    measure.trailingFrames = measure.silent() ? 0 : QuietFrames(samples, channels, level, true);

    float peak = 0;
    for (float sample : samples)
        peak = std::max(peak, std::fabs(sample));
    measure.peakDb = peak > 0 ? 20.0 * std::log10(double(peak)) : kMinusInfinity;
    measure.loudnessLufs = kMinusInfinity;
    return measure;
}

SoundMeasure MeasureSamples(const std::vector<float> &samples, int channels, int sampleRate, double thresholdDb)
{
    SoundMeasure measure = MeasureLevels(samples, channels, sampleRate, thresholdDb);
    measure.loudnessLufs = MeasureLoudness(samples.data(), measure.frames, channels, sampleRate);
    return measure;
}

SoundMeasure MeasureSound(const WavSound &sound, double thresholdDb)
{
    return MeasureSamples(sound.samples(), sound.channels(), sound.sampleRate(), thresholdDb);
}

} // namespace vox
