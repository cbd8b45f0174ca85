#pragma once

#include "common/speechformat.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vox {
class ByteWriter;
}

namespace vox::codec {

// The 15-byte header that starts every encoded sound (.rbf):
//   0..3   "RKSC"
//   4      format code (0 APM, 2 MDM)
//   5      format version (1)
//   6..9   sample rate in Hz, little-endian
//   10..13 sample count, little-endian
//   14     check byte: bytes 0..14 add up to 0 modulo 256
struct RbfHeader
{
    static constexpr std::size_t kSize = 15;
    static constexpr std::uint8_t kVersion = 1;

    SpeechFormat format = SpeechFormat::Mdm;
    std::uint32_t sampleRate = 0;
    std::uint32_t sampleCount = 0;

    void writeTo(ByteWriter &out) const;
    // Parses and checks a header; on failure `error` says what is wrong.
    static bool parse(std::span<const std::uint8_t> bytes, RbfHeader &header, std::string &error);

    // Bytes of the block data that follow the header.
    std::uint64_t payloadBytes() const;
};

} // namespace vox::codec
