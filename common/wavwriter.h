#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vox {

// Writes one-channel 16-bit PCM WAV files. The file appears only when it is complete.
class WavWriter
{
public:
    static bool Write(const std::filesystem::path &path, int sampleRate, std::span<const std::int16_t> samples,
                      std::string &error);
};

} // namespace vox
