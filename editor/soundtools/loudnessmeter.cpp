/*
 * Wraps libebur128, or stands in for it where VOX_WITHOUT_LOUDNESS is defined, behind one
 * interface. Blocks go in through add, and loudness picks the measurement by the length received.
 * A failure is remembered in m_failed and comes out as -infinity, so callers need only test for a
 * finite figure.
 */
#include "editor/soundtools/loudnessmeter.h"

#ifndef VOX_WITHOUT_LOUDNESS
#include <ebur128.h>
#endif

#include <cmath>
#include <limits>

namespace vox {
namespace {

constexpr double kMinusInfinity = -std::numeric_limits<double>::infinity();
constexpr std::uint64_t kGatingBlockMs = 400;
// Up to this length every 100 ms block is kept (about 1 MB an hour) and the loudness is exact.
constexpr std::uint64_t kExactSeconds = 8 * 3600;

} // namespace

#ifdef VOX_WITHOUT_LOUDNESS

// A build without libebur128 (Windows) measures no loudness.
struct LoudnessMeter::State
{
};

LoudnessMeter::LoudnessMeter(int channels, int sampleRate, std::uint64_t)
    : m_channels(channels)
    , m_sampleRate(sampleRate)
{
}
LoudnessMeter::~LoudnessMeter() = default;
void LoudnessMeter::add(std::span<const float> samples) { m_frames += samples.size(); }
double LoudnessMeter::loudness() const { return kMinusInfinity; }
bool LoudnessMeter::Measured() { return false; }

#else

struct LoudnessMeter::State
{
    explicit State(ebur128_state *state)
        : meter(state)
    {
    }
    ~State() { ebur128_destroy(&meter); }
    // The destructor frees the library's state, so a copy would free it a second time.
    State(const State &) = delete;
    State &operator=(const State &) = delete;

    ebur128_state *meter;
};

LoudnessMeter::LoudnessMeter(int channels, int sampleRate, std::uint64_t expectedFrames)
    : m_channels(channels)
    , m_sampleRate(sampleRate)
{
    // Refused before the division by the sample rate below. m_state stays null, which is why add
    // and loudness test m_failed before they touch it.
    if (channels <= 0 || sampleRate <= 0) {
        m_failed = true;
        return;
    }
    // Whole seconds are compared: at 48000 Hz, 1382400000 frames give 28800 and are still measured
    // exactly, while one second more switches to the histogram.
    const bool histogram = expectedFrames / static_cast<std::uint64_t>(sampleRate) > kExactSeconds;
    ebur128_state *state = ebur128_init(static_cast<unsigned>(channels), static_cast<unsigned long>(sampleRate),
                                        EBUR128_MODE_I | (histogram ? EBUR128_MODE_HISTOGRAM : 0));
    m_failed = !state;
    if (state)
        m_state = std::make_unique<State>(state);
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::add(std::span<const float> samples)
{
    // Samples that don't fill a whole frame at the end of a block are dropped, not carried over to
    // the next, so callers should hand over whole frames.
    const std::size_t frames = m_channels > 0 ? samples.size() / static_cast<std::size_t>(m_channels) : 0;
    if (m_failed || frames == 0)
        return;
    m_frames += frames;
    m_failed = ebur128_add_frames_float(m_state->meter, samples.data(), frames) != EBUR128_SUCCESS;
}

double LoudnessMeter::loudness() const
{
    if (m_failed || m_frames == 0)
        return kMinusInfinity;
    const std::uint64_t rate = static_cast<std::uint64_t>(m_sampleRate);
    // Rounded up, so that even one frame asks for a window of 1 ms and not 0: at 48000 Hz, (1000 +
    // 47999) / 48000 is 1.
    const std::uint64_t lengthMs = (m_frames * 1000 + rate - 1) / rate;
    double loudness = kMinusInfinity;
    // The state keeps at least one block of 400 ms, so the window of a shorter sound is at hand.
    const int result = lengthMs < kGatingBlockMs
                           ? ebur128_loudness_window(m_state->meter, static_cast<unsigned long>(lengthMs), &loudness)
                           : ebur128_loudness_global(m_state->meter, &loudness);
    return result == EBUR128_SUCCESS && std::isfinite(loudness) ? loudness : kMinusInfinity;
}

bool LoudnessMeter::Measured()
{
    return true;
}

#endif

} // namespace vox
