/*
 * Simulates a single channel by bookkeeping alone: play() appends a record with its start and
 * length, and whether something is playing is worked out from the last record and the clock. A
 * sound needs no event to end.
 */
#include "editor/preview/recordingsoundoutput.h"

namespace vox {

void RecordingSoundOutput::failWith(Text reason)
{
    std::lock_guard lock(m_mutex);
    m_failure = std::move(reason);
}

bool RecordingSoundOutput::open(Text &error)
{
    std::lock_guard lock(m_mutex);
    ++m_openCount;
    error = m_failure;
    return m_failure.empty();
}

bool RecordingSoundOutput::play(std::shared_ptr<const WavAudio> audio, Text &error)
{
    std::lock_guard lock(m_mutex);
    if (!m_failure.empty()) {
        error = m_failure;
        return false;
    }
    const Milliseconds now = m_clock.now();
    // A sound that has already run out keeps stoppedAt empty, so only a real interruption is
    // recorded.
    if (isPlayingLocked())
        m_played.back().stoppedAt = now;
    // Measured before the next line moves `audio` away.
    const Milliseconds length = LengthOf(*audio);
    m_played.push_back({std::move(audio), now, length, std::nullopt});
    return true;
}

bool RecordingSoundOutput::isPlaying() const
{
    std::lock_guard lock(m_mutex);
    return isPlayingLocked();
}

// The caller must hold m_mutex, which cannot be locked twice by one thread.
bool RecordingSoundOutput::isPlayingLocked() const
{
    return !m_played.empty() && !m_played.back().stoppedAt && m_clock.now() < m_played.back().end();
}

void RecordingSoundOutput::stopAll()
{
    std::lock_guard lock(m_mutex);
    if (isPlayingLocked())
        m_played.back().stoppedAt = m_clock.now();
}

std::vector<RecordingSoundOutput::Played> RecordingSoundOutput::played() const
{
    std::lock_guard lock(m_mutex);
    return m_played;
}

int RecordingSoundOutput::openCount() const
{
    std::lock_guard lock(m_mutex);
    return m_openCount;
}

RecordingSoundOutput::Milliseconds RecordingSoundOutput::LengthOf(const WavAudio &audio)
{
    if (audio.sampleRate <= 0)
        return Milliseconds{0};
    const auto samples = static_cast<long long>(audio.samples.size());
    // One sample at 8000 Hz gives (1000 + 7999) / 8000 = 1 ms, not 0.
    return Milliseconds{(samples * 1000 + audio.sampleRate - 1) / audio.sampleRate};
}

} // namespace vox
