#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace vox::test {

// The level of one frequency in a sound, in dB relative to a full-scale sine: a Hann-windowed
// Fourier sum at exactly that frequency, so the cut at the ends of the sound does not leak.
inline double ToneLevelDb(const std::vector<std::int16_t> &samples, int rate, double frequency)
{
    // Skip the edges, where a resampler's filter is still filling.
    const std::size_t margin = samples.size() / 10;
    const std::size_t count = samples.size() - 2 * margin;
    double re = 0, im = 0, windowSum = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(count - 1));
        const double phase = 2.0 * std::numbers::pi * frequency * double(i) / rate;
        const double value = samples[margin + i] / 32767.0;
        re += window * value * std::cos(phase);
        im -= window * value * std::sin(phase);
        windowSum += window;
    }
    const double amplitude = 2.0 * std::hypot(re, im) / windowSum;
    return 20.0 * std::log10(std::max(amplitude, 1e-12));
}

} // namespace vox::test
