#pragma once

#include "editor/audio/soundencoder.h"

#include <filesystem>

namespace vox {

// The SoundEncoder over the ToneCodec library: every call loads the library from the program
// folder, calls "ConvertWAVToMDM" (input, input + ".rbf", input + ".rbf") and releases it.
// Holds no state between calls, so calls may run on several threads at once.
class ToneCodecEncoder : public SoundEncoder
{
public:
    explicit ToneCodecEncoder(std::filesystem::path programFolder);
    ToneCodecEncoder(); // the running program's folder

    EncodeResult encode(const std::string &inputPath) override;

    // Where the library lies in `programFolder`, spelled as this platform names libraries.
    static std::filesystem::path LibraryPath(const std::filesystem::path &programFolder);

private:
    std::filesystem::path m_programFolder;
};

} // namespace vox
