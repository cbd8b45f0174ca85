#pragma once

#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// One channel of 16-bit samples at sampleRate.
struct MonoPcm
{
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// Decodes any sound file FFmpeg reads (WAV, MP3, WMA …), mixes its channels down to one and
// resamples it once, straight to targetRate, with the soxr engine (targetRate 0 keeps the file's
// rate). The result holds the file's duration × targetRate samples, rounded to the nearest.
// A missing, unreadable, damaged or cut-short file answers false with a readable `error`.
bool DecodeToMonoPcm(const std::filesystem::path &path, int targetRate, MonoPcm &out, Text &error);

// Resamples samples already in memory to targetRate with the same soxr engine. The result holds
// their duration × targetRate samples, rounded to the nearest; the same rate copies them.
bool ResampleMonoPcm(const MonoPcm &in, int targetRate, MonoPcm &out, Text &error);

} // namespace vox
