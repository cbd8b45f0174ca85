#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// What the packed image reader found, field by field, and every inconsistency.
struct PackedImageReport
{
    struct Clip
    {
        std::uint8_t rateCode = 0;
        std::uint8_t formatCode = 0;
        std::uint8_t clockDivider = 0;
        std::uint32_t chipAddress = 0;
        std::optional<std::uint32_t> flashAddress; // nullopt when the chip address maps to none
        std::optional<std::uint64_t> offset;       // in the file
        std::optional<std::uint64_t> size;         // up to the next clip, or from the clip's own header
    };

    std::uint64_t fileLength = 0;
    std::optional<std::uint32_t> audioStart; // worked out from the first clip's address
    std::vector<Clip> clips;
    std::optional<std::uint64_t> audioEnd; // file offset after the last clip
    std::uint16_t pictureCount = 0;
    std::optional<std::uint64_t> pictureCountOffset; // file offset of the picture count
    std::vector<std::string> problems;
};

} // namespace qb
