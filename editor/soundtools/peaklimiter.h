#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace vox {

// Applies a gain to interleaved frames as they come, lowering it around every frame the gain
// would take above `ceiling`. Each frame needs a factor of at most 1 (its largest sample times
// the gain times the factor reaches the ceiling at most); the factor applied is the mean, within
// `half` frames either side, of the smallest need within `half` frames either side. Every such
// mean takes only values at most the frame's own need, so the gain moves smoothly and still never
// lets a sample over the ceiling. A frame comes out 2 × `half` frames after it went in.
class PeakLimiter
{
public:
    PeakLimiter(std::size_t channels, std::size_t half, double gain, double ceiling);

    // Appends to `out` the samples of the frames that are done.
    void push(std::span<const float> samples, std::vector<double> &out);
    // Ends the sound: the frames still held come out.
    void finish(std::vector<double> &out);

private:
    double &need(std::uint64_t frame) { return m_needs[frame % m_held]; }
    double &sum(std::uint64_t frame) { return m_sums[frame % m_sums.size()]; }
    void settle(std::uint64_t frame, std::vector<double> &out);
    void emit(std::uint64_t frame, std::uint64_t end, std::vector<double> &out);

    std::size_t m_channels;
    std::uint64_t m_half;
    double m_gain;
    double m_ceiling;
    std::size_t m_held;             // frames kept: the 2 × half + 1 a frame waits for, and one more
    std::vector<float> m_samples;   // the frames kept, by frame number modulo m_held
    std::vector<double> m_needs;    // their needs, the same way
    std::vector<double> m_sums;     // running sums of the smallest needs: sum(k) of frames before k
    std::deque<std::uint64_t> m_window; // frames of increasing need, for the smallest within reach
    std::uint64_t m_received = 0;
    std::uint64_t m_settled = 0; // frames whose smallest need is in the sums
    std::uint64_t m_emitted = 0;
};

} // namespace vox
