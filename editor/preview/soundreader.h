#pragma once

#include "common/text.h"

#include "common/wavreader.h"

#include <memory>
#include <string>

namespace vox {

// A sound file made ready to play, or why it cannot be.
struct ReadSound
{
    std::shared_ptr<const WavAudio> audio; // null when the file cannot be played
    Text error;                            // why: a sentence for the user that names the file
};

// Turns a sound file into the samples a preview plays. Safe to call from several threads.
class SoundReader
{
public:
    virtual ~SoundReader() = default;
    virtual ReadSound read(const std::string &path) = 0;
};

} // namespace vox
