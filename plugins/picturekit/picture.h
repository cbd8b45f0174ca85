#pragma once

#include <cstdint>
#include <vector>

namespace vox::picture {

// A decoded picture: four bytes a pixel (red, green, blue, alpha; alpha not premultiplied), row
// by row from the top.
struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Three bytes a pixel, red, green, blue, row by row from the top: a picture ready for the chip.
struct Frame
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

} // namespace vox::picture
