#include "editor/preview/wavsoundreader.h"

namespace vox {

ReadSound WavSoundReader::read(const std::string &path)
{
    auto audio = std::make_shared<WavAudio>();
    ReadSound result;
    if (WavReader::Read(path, *audio, result.error))
        result.audio = std::move(audio);
    return result;
}

} // namespace vox
