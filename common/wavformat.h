#pragma once

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vox {

// The sample format of a WAV file the reader takes: integer PCM of 8, 16, 24 or 32 bits or
// 32/64-bit float, one or two channels.
struct WavFormat
{
    static constexpr std::uint16_t kPcm = 1;
    static constexpr std::uint16_t kFloat = 3;

    std::uint16_t tag = 0; // kPcm or kFloat, also when the file states it in an extensible format
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

// Where the sound data of a WAV file lies, with its format.
struct WavLayout
{
    WavFormat format;
    std::size_t dataOffset = 0; // the first byte of the data chunk's contents
    std::size_t dataSize = 0;   // the data chunk's size as stated (it fits in the file)
};

// Checks the file's chunks and finds its format and data; false with a readable reason.
bool ParseWavLayout(std::span<const std::uint8_t> bytes, WavLayout &layout, Text &error);

// One sample at `p` scaled to the full 32-bit range (full scale = 2^31).
std::int64_t WavSampleAt(const std::uint8_t *p, const WavFormat &format);

} // namespace vox
