#pragma once

#include "editor/preview/soundreader.h"

namespace vox {

// The library's own WAV files, played as they are.
class WavSoundReader : public SoundReader
{
public:
    ReadSound read(const std::string &path) override;
};

} // namespace vox
