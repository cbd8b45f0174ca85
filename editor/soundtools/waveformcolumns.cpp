/*
 * Reduces interleaved samples to a low and high pair per column; without samples, channels or
 * columns the result is empty.
 */
#include "editor/soundtools/waveformcolumns.h"

#include <algorithm>

namespace vox {

std::vector<WaveColumn> WaveformColumns(const std::vector<float> &samples, int channels, int columns)
{
    if (channels <= 0 || columns <= 0 || samples.empty())
        return {};
    const auto perFrame = static_cast<std::size_t>(channels);
    const std::size_t frames = samples.size() / perFrame;
    const auto count = static_cast<std::size_t>(columns);
    std::vector<WaveColumn> out(count);
    for (std::size_t c = 0; c < count; ++c) {
        // Neighbouring runs share a boundary: 10 frames in 4 columns split at 2, 5 and 7.
        const std::size_t first = c * frames / count;
        // 3 frames in 6 columns would give column 0 the empty run 0 to 0, so a run holds at least
        // one frame.
        const std::size_t end = std::max(first + 1, (c + 1) * frames / count);
        const auto from = samples.begin() + static_cast<std::ptrdiff_t>(std::min(first, frames - 1) * perFrame);
        const auto to = samples.begin() + static_cast<std::ptrdiff_t>(std::min(end, frames) * perFrame);
        const auto [low, high] = std::minmax_element(from, std::max(to, from + 1));
        out[c] = {*low, *high};
    }
    return out;
}

} // namespace vox
