#pragma once

#include "common/text.h"

#include "editor/image/imagereport.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vox {

// Decodes a flash image for inspection. Every offset is checked against the bytes there are; a
// file too short to hold the fixed regions is refused, anything odd after that is listed in the
// report's problems.
class ImageReader
{
public:
    static bool Parse(std::span<const std::uint8_t> bytes, ImageReport &report, Text &error);
    static bool Read(const std::filesystem::path &path, ImageReport &report, Text &error);
    // The same, keeping the image's bytes for a reader that goes on to use them.
    static bool Read(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, ImageReport &report,
                     Text &error);
};

} // namespace vox
