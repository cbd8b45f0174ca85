/*
 * Checks the sizes, then hands the whole resize to the stb_image_resize library.
 */
#include "burner/controls/bicubicscaler.h"

#include <stb_image_resize.h>

namespace qb {

bool ScaleBicubic(const std::uint8_t *source, PixelLayout from, std::uint8_t *target, PixelLayout to)
{
    if (from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0)
        return false;
    constexpr int channels = 4;
    constexpr int alphaChannel = 3;
    // The premultiplied flag keeps the library from multiplying the colours by alpha again, and
    // the linear colour space filters the bytes as stored. A result of 0 means failure.
    return stbir_resize_uint8_generic(source, from.width, from.height, from.bytesPerLine, target, to.width,
                                      to.height, to.bytesPerLine, channels, alphaChannel,
                                      STBIR_FLAG_ALPHA_PREMULTIPLIED, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                                      STBIR_COLORSPACE_LINEAR, nullptr)
        != 0;
}

} // namespace qb
