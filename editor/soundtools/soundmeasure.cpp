#include "editor/soundtools/soundmeasure.h"

#include "editor/soundtools/wavsound.h"

#include <cmath>
#include <limits>

namespace vox {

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
    for (std::size_t f = 0; f < frames; ++f) {
        bool loud = false;
        for (std::size_t c = 0; c < m_channels; ++c) {
            const float level = std::fabs(samples[f * m_channels + c]);
            loud = loud || level >= m_threshold;
            m_peak = std::max(m_peak, level);
        }
        if (loud) {
            if (!m_anyLoud)
                m_firstLoud = m_frames + f;
            m_anyLoud = true;
            m_lastLoud = m_frames + f;
        }
    }
    m_frames += frames;
    if (m_loudness)
        m_loudness->add(samples.first(frames * m_channels));
}

SoundMeasure SoundMeter::result() const
{
    SoundMeasure measure;
    measure.sampleRate = m_sampleRate;
    measure.frames = static_cast<std::size_t>(m_frames);
    measure.leadingFrames = static_cast<std::size_t>(m_anyLoud ? m_firstLoud : m_frames);
    measure.trailingFrames = static_cast<std::size_t>(m_anyLoud ? m_frames - 1 - m_lastLoud : 0);
    measure.peak = m_peak;
    measure.peakDb = m_peak > 0 ? 20.0 * std::log10(double(m_peak)) : -std::numeric_limits<double>::infinity();
    measure.loudnessLufs = m_loudness ? m_loudness->loudness() : -std::numeric_limits<double>::infinity();
    return measure;
}

SoundMeasure MeasureLevels(const std::vector<float> &samples, int channels, int sampleRate, double thresholdDb)
{
    SoundMeter meter(channels, sampleRate, thresholdDb, 0, false);
    meter.add(samples);
    return meter.result();
}

bool MeasureSound(const WavSound &sound, double thresholdDb, SoundMeasure &measure, Text &error)
{
    SoundMeter meter(sound.channels(), sound.sampleRate(), thresholdDb, sound.frameCount());
    if (!sound.readSamples(0, sound.frameCount(), [&](std::span<const float> samples) { meter.add(samples); }, error))
        return false;
    measure = meter.result();
    return true;
}

double MeasureLoudness(const float *samples, std::size_t frames, int channels, int sampleRate)
{
    LoudnessMeter meter(channels, sampleRate, frames);
    if (channels > 0)
        meter.add(std::span<const float>(samples, frames * static_cast<std::size_t>(channels)));
    return meter.loudness();
}

bool LoudnessMeasured()
{
    return LoudnessMeter::Measured();
}

} // namespace vox
