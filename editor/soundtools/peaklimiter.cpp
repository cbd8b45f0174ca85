#include "editor/soundtools/peaklimiter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vox {

PeakLimiter::PeakLimiter(std::size_t channels, std::size_t half, double gain, double ceiling)
    : m_channels(channels)
    , m_half(half)
    , m_gain(gain)
    , m_ceiling(ceiling)
    , m_held(2 * half + 2)
    , m_samples(m_held * channels)
    , m_needs(m_held)
    , m_sums(2 * half + 4)
{
    sum(0) = 0;
}

void PeakLimiter::push(std::span<const float> samples, std::vector<double> &out)
{
    for (std::size_t at = 0; at + m_channels <= samples.size(); at += m_channels) {
        const std::uint64_t frame = m_received++;
        float peak = 0;
        for (std::size_t c = 0; c < m_channels; ++c) {
            m_samples[(frame % m_held) * m_channels + c] = samples[at + c];
            peak = std::max(peak, std::fabs(samples[at + c]));
        }
        need(frame) = peak * m_gain > m_ceiling ? m_ceiling / (peak * m_gain) : 1.0;
        while (!m_window.empty() && need(m_window.back()) >= need(frame))
            m_window.pop_back();
        m_window.push_back(frame);
        // Every frame within reach of the one `half` back is in: its smallest need is known.
        if (frame >= m_half)
            settle(frame - m_half, out);
    }
}

void PeakLimiter::finish(std::vector<double> &out)
{
    while (m_settled < m_received)
        settle(m_settled, out);
    while (m_emitted < m_received)
        emit(m_emitted, m_received, out);
}

void PeakLimiter::settle(std::uint64_t frame, std::vector<double> &out)
{
    while (m_window.front() + m_half < frame)
        m_window.pop_front();
    sum(frame + 1) = sum(frame) + need(m_window.front());
    m_settled = frame + 1;
    // The frame `half` back has the smallest needs around it summed.
    if (frame >= m_half)
        emit(frame - m_half, std::numeric_limits<std::uint64_t>::max(), out);
}

// `end`: the number of frames, once the sound has ended.
void PeakLimiter::emit(std::uint64_t frame, std::uint64_t end, std::vector<double> &out)
{
    const std::uint64_t to = std::min(end, frame + m_half + 1);
    const std::uint64_t from = frame >= m_half ? frame - m_half : 0;
    const double envelope = (sum(to) - sum(from)) / double(to - from);
    // The minimum guards against rounding in the running sums.
    const double factor = m_gain * std::min(envelope, need(frame));
    for (std::size_t c = 0; c < m_channels; ++c)
        out.push_back(m_samples[(frame % m_held) * m_channels + c] * factor);
    m_emitted = frame + 1;
}

} // namespace vox
