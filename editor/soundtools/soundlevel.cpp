#include "editor/soundtools/soundlevel.h"

#include "editor/soundtools/soundmeasure.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace vox {
namespace {

constexpr double kLimiterWindowMs = 5.0; // how far ahead of a peak the limiter starts to lower the gain
constexpr double kCloseEnoughLu = 0.1;
constexpr int kLimitedRounds = 6;

double FromDb(double db) { return std::pow(10.0, db / 20.0); }

// For each frame, the factor (at most 1) that keeps the frame's largest sample times `gain`
// at or below `ceiling`.
std::vector<double> NeededReduction(const std::vector<float> &samples, std::size_t channels, double gain,
                                    double ceiling)
{
    const std::size_t frames = samples.size() / channels;
    std::vector<double> reduction(frames, 1.0);
    for (std::size_t f = 0; f < frames; ++f) {
        float peak = 0;
        for (std::size_t c = 0; c < channels; ++c)
            peak = std::max(peak, std::fabs(samples[f * channels + c]));
        if (peak * gain > ceiling)
            reduction[f] = ceiling / (peak * gain);
    }
    return reduction;
}

// The smallest value within `half` frames either side of each frame.
std::vector<double> SlidingMinimum(const std::vector<double> &values, std::size_t half)
{
    const std::size_t n = values.size();
    std::vector<double> out(n);
    std::deque<std::size_t> window; // indexes of increasing values
    std::size_t next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        for (; next < n && next <= i + half; ++next) {
            while (!window.empty() && values[window.back()] >= values[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() + half < i)
            window.pop_front();
        out[i] = values[window.front()];
    }
    return out;
}

// The mean within `half` frames either side. Applied to SlidingMinimum's result with the same
// `half`, every mean only takes values that are at most the frame's own need, so the smoothed
// gain never lets a sample over the ceiling.
std::vector<double> SlidingMean(const std::vector<double> &values, std::size_t half)
{
    const std::size_t n = values.size();
    std::vector<double> sums(n + 1, 0.0);
    for (std::size_t i = 0; i < n; ++i)
        sums[i + 1] = sums[i] + values[i];
    std::vector<double> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t from = i >= half ? i - half : 0;
        const std::size_t to = std::min(n, i + half + 1);
        out[i] = (sums[to] - sums[from]) / double(to - from);
    }
    return out;
}

std::vector<double> ApplyGain(const std::vector<float> &samples, std::size_t channels, int sampleRate, double gain,
                              double ceiling)
{
    std::vector<double> out(samples.size());
    const std::vector<double> reduction = NeededReduction(samples, channels, gain, ceiling);
    const bool limited = std::any_of(reduction.begin(), reduction.end(), [](double r) { return r < 1.0; });
    std::vector<double> envelope;
    if (limited) {
        const auto half = static_cast<std::size_t>(std::max(1.0, kLimiterWindowMs * sampleRate / 1000.0));
        envelope = SlidingMean(SlidingMinimum(reduction, half), half);
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The minimum guards against rounding in the running sums.
        const double factor = limited ? gain * std::min(envelope[i / channels], reduction[i / channels]) : gain;
        out[i] = samples[i] * factor;
    }
    return out;
}

} // namespace

std::vector<double> LevelSamples(const std::vector<float> &samples, int channels, int sampleRate, double loudnessLufs,
                                 double targetLufs, double ceilingDb)
{
    if (!std::isfinite(loudnessLufs) || channels <= 0)
        return std::vector<double>(samples.begin(), samples.end());
    const auto perFrame = static_cast<std::size_t>(channels);
    const double ceiling = FromDb(ceilingDb);
    double gainDb = targetLufs - loudnessLufs;
    std::vector<double> out = ApplyGain(samples, perFrame, sampleRate, FromDb(gainDb), ceiling);
    // Limiting takes loudness away: measure what is left and raise the gain by the shortfall.
    for (int round = 0; round < kLimitedRounds; ++round) {
        const std::vector<float> level(out.begin(), out.end());
        const double reached = MeasureLoudness(level.data(), level.size() / perFrame, channels, sampleRate);
        if (!std::isfinite(reached) || std::fabs(reached - targetLufs) <= kCloseEnoughLu)
            break;
        gainDb += targetLufs - reached;
        out = ApplyGain(samples, perFrame, sampleRate, FromDb(gainDb), ceiling);
    }
    return out;
}

} // namespace vox
