#pragma once

#include "common/sharedlibrary.h"
#include "common/tonecodeclibrary.h"

#include <filesystem>
#include <string>

namespace vox {
class MessageSink;
}

namespace qb {

// The pack writer's two converter libraries, loaded from the program folder for the life of
// the main window: the picture converter first, then the speech converter. The audio
// converter is released first.
class ConverterLibraries
{
public:
    explicit ConverterLibraries(std::filesystem::path folder);
    ~ConverterLibraries();
    ConverterLibraries(const ConverterLibraries &) = delete;
    ConverterLibraries &operator=(const ConverterLibraries &) = delete;

    static std::string ImageConverterFileName(); // "libPictureKit.so"
    static std::string AudioConverterFileName(); // "libToneCodec.so"

    // Loads whichever is not loaded yet, in order; at the first that fails, tells the user
    // "Load <file> failure!!!" and answers false.
    bool Load(vox::MessageSink &messages);

    vox::SharedLibrary &imageConverter() { return m_imageConverter; }
    vox::ToneCodecLibrary &audioConverter() { return m_audioConverter; }

private:
    std::filesystem::path m_folder;
    vox::SharedLibrary m_imageConverter;
    vox::ToneCodecLibrary m_audioConverter;
};

} // namespace qb
