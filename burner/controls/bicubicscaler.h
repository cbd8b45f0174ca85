#pragma once

#include <cstdint>

namespace qb {

struct PixelLayout
{
    int width = 0;
    int height = 0;
    int bytesPerLine = 0;
};

// Scales a picture of four bytes per pixel in the order red, green, blue, alpha, premultiplied,
// with a bicubic (Catmull-Rom) filter: the image preview's high-quality scaling. False when a
// size is empty or the scaler fails.
bool ScaleBicubic(const std::uint8_t *source, PixelLayout sourceLayout, std::uint8_t *target,
                  PixelLayout targetLayout);

} // namespace qb
