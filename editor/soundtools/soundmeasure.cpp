/*
 * Gathers a sound's silent ends, peak and loudness in one pass over its blocks. SoundMeter keeps
 * running totals in add, with positions counted from the start of the sound, and result turns them
 * into a SoundMeasure. The free functions feed it from a file or from samples in memory, or use
 * LoudnessMeter directly when only the loudness is wanted.
 */
#include "editor/soundtools/soundmeasure.h"

#include "editor/soundtools/wavsound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vox {

// A channel count below 1 is taken as 1, so that add never divides by zero. The loudness meter
// gets the count as given and turns it down itself.
SoundMeter::SoundMeter(int channels, int sampleRate, double thresholdDb, std::uint64_t expectedFrames, bool loudness)
    : m_channels(channels > 0 ? static_cast<std::size_t>(channels) : 1)
    , m_sampleRate(sampleRate)
    , m_threshold(static_cast<float>(std::pow(10.0, thresholdDb / 20.0)))
{
    if (loudness)
        m_loudness = std::make_unique<LoudnessMeter>(channels, sampleRate, expectedFrames);
}

void SoundMeter::add(std::span<const float> samples)
{
    const std::size_t frames = samples.size() / m_channels;
    // Cuts off an incomplete last frame, so that the scans below stay within whole frames.
    samples = samples.first(frames * m_channels);
    float blockPeak = 0;
    for (float sample : samples)
        blockPeak = std::max(blockPeak, std::fabs(sample));
    m_peak = std::max(m_peak, blockPeak);
    // Only a block with a loud sample moves the silent ends: the first loud frame of the sound
    // and the last one so far.
    if (blockPeak >= m_threshold) {
        // One channel at or above the threshold makes the whole frame loud.
        const auto loud = [&](std::size_t frame) {
            const float *first = samples.data() + frame * m_channels;
            return std::any_of(first, first + m_channels, [this](float s) { return std::fabs(s) >= m_threshold; });
        };
        if (!m_anyLoud) {
            std::size_t first = 0;
            // No bounds check: with a threshold above zero, a block peak that reaches it means
            // some frame here is loud, so both this scan and the backward one below end.
            while (!loud(first))
                ++first;
            m_firstLoud = m_frames + first;
            m_anyLoud = true;
        }
        std::size_t last = frames - 1;
        while (!loud(last))
            --last;
        m_lastLoud = m_frames + last;
    }
    // Must come after the scans, which use m_frames as the position of this block's first frame.
    m_frames += frames;
    if (m_loudness)
        m_loudness->add(samples);
}

SoundMeasure SoundMeter::result() const
{
    SoundMeasure measure;
    measure.sampleRate = m_sampleRate;
    measure.frames = static_cast<std::size_t>(m_frames);
    // With no loud frame everything counts as leading, which is what SoundMeasure::silent() tests;
    // an empty sound is silent too.
    measure.leadingFrames = static_cast<std::size_t>(m_anyLoud ? m_firstLoud : m_frames);
    // With 1000 frames and the last loud one at 899, 100 are trailing.
    measure.trailingFrames = static_cast<std::size_t>(m_anyLoud ? m_frames - 1 - m_lastLoud : 0);
    measure.peak = m_peak;
    measure.peakDb = m_peak > 0 ? 20.0 * std::log10(double(m_peak)) : -std::numeric_limits<double>::infinity();
    measure.loudnessLufs = m_loudness ? m_loudness->loudness() : -std::numeric_limits<double>::infinity();
    return measure;
}

SoundMeasure MeasureLevels(const std::vector<float> &samples, int channels, int sampleRate, double thresholdDb)
{
    // The expected length only matters to the loudness meter, which is not created here, so 0 will
    // do.
    SoundMeter meter(channels, sampleRate, thresholdDb, 0, false);
    meter.add(samples);
    return meter.result();
}

bool MeasureSound(const WavSound &sound, double thresholdDb, SoundMeasure &measure, Text &error)
{
    SoundMeter meter(sound.channels(), sound.sampleRate(), thresholdDb, sound.frameCount());
    if (!sound.readSamples(0, sound.frameCount(), [&](std::span<const float> samples) { meter.add(samples); }, error))
        return false;
    // Set only once the whole sound has been read; on failure the caller's figures stay untouched.
    measure = meter.result();
    return true;
}

double MeasureLoudness(const float *samples, std::size_t frames, int channels, int sampleRate)
{
    LoudnessMeter meter(channels, sampleRate, frames);
    // A negative count would become a huge size when converted. Without samples the meter answers
    // -infinity.
    if (channels > 0)
        meter.add(std::span<const float>(samples, frames * static_cast<std::size_t>(channels)));
    return meter.loudness();
}

bool LoudnessMeasured()
{
    return LoudnessMeter::Measured();
}

} // namespace vox
