#pragma once

#include "burner/pack/packedimagereport.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace qb {

// Decodes a packed image for inspection. The image has no magic number: it is recognised by its
// audio table (every entry ends 88 01 FF), or by an audio count of 0. The audio start address
// follows from the first clip's address, each clip's length from the next clip or from its own
// header, and the picture area from the picture count, which must sit after 0xFF fill exactly as
// many 128 × 128 pictures before the end of the file as it says.
class PackedImageReader
{
public:
    static bool LooksPacked(std::span<const std::uint8_t> bytes);
    static bool Parse(std::span<const std::uint8_t> bytes, PackedImageReport &report, std::string &error);
};

} // namespace qb
