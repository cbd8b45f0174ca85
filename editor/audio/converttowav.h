#pragma once

#include <string>

namespace vox {

// Converts a WAV, MP3 or WMA file (anything FFmpeg reads) into a one-channel 16-bit WAV file at
// `rate` Hz, resampled once, straight to that rate. The output appears only when complete; on
// false nothing was written and `error` says whether reading or writing failed.
bool ConvertToWav(const std::string &inputPath, const std::string &outputPath, int rate, std::string &error);

} // namespace vox
