#pragma once

#include "editor/preview/previewclock.h"
#include "editor/preview/soundoutput.h"

#include <algorithm>
#include <mutex>
#include <optional>
#include <vector>

namespace vox {

// A sound output that plays in the time of a clock (a simulated one in tests) and records every
// sound it was given: when it started, how long it is and how long it was heard.
class RecordingSoundOutput : public SoundOutput
{
public:
    using Milliseconds = PreviewClock::Milliseconds;

    struct Played
    {
        std::shared_ptr<const WavAudio> audio;
        Milliseconds start;
        Milliseconds length;
        std::optional<Milliseconds> stoppedAt; // stopped, or replaced by the next sound

        Milliseconds end() const { return stoppedAt ? std::min(*stoppedAt, start + length) : start + length; }
        Milliseconds heard() const { return end() - start; }
    };

    explicit RecordingSoundOutput(const PreviewClock &clock) : m_clock(clock) {}

    // From now on open() and play() fail with `reason`, as when there is no output device.
    void failWith(Text reason);

    bool open(Text &error) override;
    bool play(std::shared_ptr<const WavAudio> audio, Text &error) override;
    bool isPlaying() const override;
    void stopAll() override;

    std::vector<Played> played() const;
    int openCount() const;

    // How long a buffer plays, rounded up to whole milliseconds.
    static Milliseconds LengthOf(const WavAudio &audio);

private:
    bool isPlayingLocked() const;

    const PreviewClock &m_clock;
    mutable std::mutex m_mutex;
    Text m_failure;
    std::vector<Played> m_played;
    int m_openCount = 0;
};

} // namespace vox
