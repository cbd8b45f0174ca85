#pragma once

#include "common/text.h"

#include "common/tonecodeclibrary.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <span>
#include <string>
#include <vector>

namespace vox {

// The speech decoder of the ToneCodec library, for encoded sounds held in memory (a slot of a
// flash image). The library is loaded from the program folder on the first call and released
// with the decoder. Calls may run on several threads at once.
class ToneCodecDecoder
{
public:
    explicit ToneCodecDecoder(std::filesystem::path programFolder);
    ToneCodecDecoder(); // the running program's folder

    struct SoundInfo
    {
        std::uint32_t sampleRate = 0; // the rate the sound was encoded at
        std::uint32_t sampleCount = 0;
    };

    // Whether the library is there to decode with; loads it on the first call.
    bool ready(Text &error) const;

    // Reads the header of the encoded sound that starts at the first byte of `bytes` and checks
    // that all its blocks are there; bytes after them are not read.
    bool probe(std::span<const std::uint8_t> bytes, SoundInfo &info, Text &error) const;
    bool decode(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> &samples, Text &error) const;

private:
    bool call(std::span<const std::uint8_t> bytes, std::vector<std::int16_t> *samples, SoundInfo &info,
              Text &error) const;

    mutable std::once_flag m_loadOnce;
    mutable ToneCodecLibrary m_codec;
};

} // namespace vox
