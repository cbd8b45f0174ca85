#pragma once

#include "burner/pack/packsettings.h"

#include <cstdint>
#include <string>

namespace vox {
class SharedLibrary;
class ToneCodecLibrary;
}

namespace qb {

// The pack writer's calls into its two converter libraries: sound files into the chip's speech
// format through ToneCodec, pictures into its picture format through PictureKit. Either library
// may be missing or lack a function; the call then fails with a reason in errorString().
class PackConverter
{
public:
    PackConverter(const vox::ToneCodecLibrary &audioConverter, const vox::SharedLibrary &imageConverter,
                  std::string speechFormat);

    // ".mdm" for "MDM", ".apm" for "APM" (any letter case): the extension of the intermediate
    // file the audio converter writes.
    static std::string IntermediateExtension(const std::string &speechFormat);

    // `ConvertAudioFile`: converts an MP3 or WAV file (chosen by the extension in any letter case),
    // resampled to `sampleRate`, and deletes the intermediate and side files afterwards.
    bool ConvertAudioFile(const std::string &source, const std::string &intermediate, const std::string &output,
                          std::int32_t sampleRate);
    // `ConvertImageFile`: a picture of width × height, its bars and transparent parts in `background`.
    bool ConvertImageFile(const std::string &source, const std::string &output, std::uint16_t width,
                          std::uint16_t height, Rgb background);

    const std::string &errorString() const { return m_error; }

private:
    bool fail(std::string error);
    const vox::ToneCodecLibrary &m_audioConverter;
    const vox::SharedLibrary &m_imageConverter;
    std::string m_speechFormat;
    std::string m_error;
};

} // namespace qb
