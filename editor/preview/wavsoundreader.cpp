/*
 * Loads a whole file into memory and parses it as WAV, giving either samples or an error text;
 * audio is set only after both steps succeed.
 */
#include "editor/preview/wavsoundreader.h"

#include "common/fileread.h"
#include "common/pathtext.h"

namespace vox {

ReadSound WavSoundReader::read(const std::string &path)
{
    ReadSound result;
    std::vector<std::uint8_t> bytes;
    // A failed read returns with audio still null.
    if (!ReadWholeFile(PathFromUtf8(path), bytes, result.error))
        return result;
    auto audio = std::make_shared<WavAudio>();
    Text reason;
    if (!WavReader::Parse(bytes, *audio, reason)) {
        //: %1 is a sound file, %2 why it cannot be played
        result.error = VOX_TEXT("CoreTexts", "Cannot play %1: %2").arg(path).arg(reason);
        return result;
    }
    result.audio = std::move(audio);
    return result;
}

} // namespace vox
