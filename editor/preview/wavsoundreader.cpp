#include "editor/preview/wavsoundreader.h"

#include "common/fileread.h"

namespace vox {

ReadSound WavSoundReader::read(const std::string &path)
{
    ReadSound result;
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, result.error))
        return result;
    auto audio = std::make_shared<WavAudio>();
    std::string reason;
    if (!WavReader::Parse(bytes, *audio, reason)) {
        result.error = "Cannot play " + path + ": " + reason;
        return result;
    }
    result.audio = std::move(audio);
    return result;
}

} // namespace vox
