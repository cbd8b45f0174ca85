#pragma once

#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace vox {

// What the editor knows about a sound file, read from its header by libavformat.
struct AudioFileInfo
{
    double sampleRate = 0;   // Hz, as the file states it
    int channels = 0;
    int bitsPerSample = 16;  // the stored sample size; 16 for coded formats (MP3, WMA), which decode to 16
    std::int64_t lengthMs = 0; // duration in milliseconds, truncated towards zero
    std::int64_t bitRate = 0;  // bits per second, 0 when the file does not say

    static bool Read(const std::filesystem::path &path, AudioFileInfo &info, Text &error);
};

} // namespace vox
