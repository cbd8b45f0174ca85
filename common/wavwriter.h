#pragma once

#include "common/savefile.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vox {

// Writes one-channel 16-bit PCM WAV files. The file appears only when it is complete; `sync`
// says whether it must also have reached the disk (SaveFile::Sync).
class WavWriter
{
public:
    static bool Write(const std::filesystem::path &path, int sampleRate, std::span<const std::int16_t> samples,
                      Text &error, SaveFile::Sync sync = SaveFile::Sync::ToDisk);
};

} // namespace vox
