#pragma once

#include "common/text.h"
#include "common/wavreader.h"

#include <memory>
#include <string>

namespace vox {

// Where previews are heard: one channel that plays one mono 16-bit buffer at a time. Every call
// may come from any thread and returns without waiting for the sound.
class SoundOutput
{
public:
    virtual ~SoundOutput() = default;

    // Finds and opens the output device; false, with the reason in words, when there is none.
    virtual bool open(Text &error) = 0;

    // Starts `audio` on the channel, in place of whatever plays there. The output keeps the
    // buffer for as long as it plays it. False, with the reason in words, when it cannot play.
    virtual bool play(std::shared_ptr<const WavAudio> audio, Text &error) = 0;

    // True while the channel plays.
    virtual bool isPlaying() const = 0;

    // Silences the channel at once.
    virtual void stopAll() = 0;
};

} // namespace vox
