#pragma once

#include "common/tonecodeclibrary.h"
#include "editor/preview/soundreader.h"

#include <atomic>
#include <filesystem>
#include <mutex>

namespace vox {

class SoundEncoder;

// A sound as the module will play it: the file is encoded into the chip's speech format by the
// encoder the compiler uses, then decoded again by the codec library. It works on copies in a
// folder of its own, so the project's sound folder never sees a file of it. Safe to call from
// several threads.
class EncodedSoundReader : public SoundReader
{
public:
    // The codec library is loaded from `programFolder` on the first read.
    EncodedSoundReader(SoundEncoder &encoder, std::filesystem::path programFolder);
    // Removes the work folder.
    ~EncodedSoundReader() override;
    EncodedSoundReader(const EncodedSoundReader &) = delete;
    EncodedSoundReader &operator=(const EncodedSoundReader &) = delete;

    ReadSound read(const std::string &path) override;

private:
    void setUp();
    std::shared_ptr<const WavAudio> encodeAndDecode(const std::string &path, Text &reason);
    bool encode(const std::filesystem::path &wav, Text &error);
    bool decode(const std::filesystem::path &encoded, const std::filesystem::path &wav, Text &error);

    SoundEncoder &m_encoder;
    std::once_flag m_setUpOnce;
    Text m_setUpError; // why reading cannot work at all, once set up
    ToneCodecLibrary m_codec;
    std::filesystem::path m_workFolder;
    std::atomic<unsigned> m_nextName{0};
};

} // namespace vox
