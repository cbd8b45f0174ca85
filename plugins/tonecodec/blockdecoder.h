#pragma once

#include "common/speechformat.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vox::codec {

// Decodes the block stream of one sound. The caller has checked that `blocks` holds exactly
// the bytes `sampleCount` samples take.
class BlockDecoder
{
public:
    explicit BlockDecoder(SpeechFormat format) : m_format(format) {}

    void decode(std::span<const std::uint8_t> blocks, std::uint32_t sampleCount, std::vector<std::int16_t> &out);

private:
    SpeechFormat m_format;
    std::int32_t m_previous = 0;
    std::int32_t m_beforePrevious = 0;
};

} // namespace vox::codec
