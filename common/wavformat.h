#pragma once

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vox {

class InputFile;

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
    std::uint16_t bitsPerSample = 0; // the size of each sample as stored
    // The high bits of each integer sample that carry the sound: all of them, or fewer where an
    // extensible format says so (24 valid bits in 32-bit containers); the others read as 0.
    std::uint16_t validBits = 0;
};

// Where the sound data of a WAV file lies, with its format.
struct WavLayout
{
    WavFormat format;
    std::uint64_t dataOffset = 0; // the first byte of the data chunk's contents
    // The data's size: as the chunk states it (it fits in the file), or up to the end of the file
    // where the chunk leaves its size open (0 or 0xFFFFFFFF, as streaming writers leave it).
    std::uint64_t dataSize = 0;
    // Where the chunks after the data begin: after the data's pad byte when its size is odd and
    // the file has one (some writers leave it out).
    std::uint64_t tailOffset = 0;
    std::uint64_t fileSize = 0;

    std::uint64_t frameCount() const { return format.blockAlign ? dataSize / format.blockAlign : 0; }
};

// Checks the file's chunks and finds its format and data; false with a readable reason.
bool ParseWavLayout(std::span<const std::uint8_t> bytes, WavLayout &layout, Text &error);
// The same for an open file, reading only its chunk headers and its format chunk.
bool ReadWavLayout(InputFile &file, WavLayout &layout, Text &error);

// One sample at `p` scaled to the full 32-bit range (full scale = 2^31), float samples held to
// full scale.
std::int64_t WavSampleAt(const std::uint8_t *p, const WavFormat &format);
// One sample at `p` as the file holds it, full scale 1.0: a float sample above full scale keeps
// its value. NaN reads as 0 and an infinity as full scale.
double WavSampleValue(const std::uint8_t *p, const WavFormat &format);

} // namespace vox
