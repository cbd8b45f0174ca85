#pragma once

#include <vector>

namespace vox {

// The lowest and highest sample (full scale 1.0, any channel) of the frames one pixel column shows.
struct WaveColumn
{
    float low = 0;
    float high = 0;
};

// Splits the frames of interleaved `samples` into `columns` equal runs, in order, and answers each
// run's lowest and highest sample. With fewer frames than columns a frame spans several columns.
std::vector<WaveColumn> WaveformColumns(const std::vector<float> &samples, int channels, int columns);

} // namespace vox
