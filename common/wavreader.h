#pragma once

#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vox {

// One channel of 16-bit samples and its rate.
struct WavAudio
{
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Reads uncompressed WAV files: integer PCM of 8, 16, 24 or 32 bits or 32/64-bit float, one or
// two channels (two are mixed to one). Everything is checked against the bytes present; a
// compressed, empty or cut-short file is refused with a readable reason.
class WavReader
{
public:
    static bool Read(const std::filesystem::path &path, WavAudio &audio, Text &error);
    static bool Parse(std::span<const std::uint8_t> bytes, WavAudio &audio, Text &error);
    // Whether Read would take the file, without converting its samples.
    static bool Check(const std::filesystem::path &path, Text &error);
};

} // namespace vox
