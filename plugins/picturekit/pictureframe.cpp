/*
 * Fits a decoded picture into a frame of fixed size and packs that frame into 16-bit pixels.
 * FramePicture asks PlacePicture for the target rectangle, scales the picture to exactly that
 * size, then blends it over a frame already filled with the background. EncodeRgb565 takes the
 * finished frame, which no longer has an alpha channel. All the rounding is done in integers.
 */
#include "plugins/picturekit/pictureframe.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstdint>

namespace vox::picture {

namespace {

// a × b / c to the nearest integer, at least 1.
int ScaledSide(std::int64_t a, std::int64_t b, std::int64_t c)
{
    // Adding half the divisor rounds to nearest: 128 × 100 / 300 gives (12800 + 150) / 300 = 43. A
    // 1000 × 1 picture in a 128 wide frame would come to 0, hence the floor of 1.
    return int(std::max<std::int64_t>(1, (a * b + c / 2) / c));
}

std::uint8_t Blend(std::uint8_t over, std::uint8_t under, std::uint8_t alpha)
{
    // Alpha 255 gives `over` exactly and alpha 0 gives `under`; the 127 rounds to nearest instead
    // of down.
    return std::uint8_t((over * alpha + under * (255 - alpha) + 127) / 255);
}

std::uint16_t Level(std::uint8_t value, int levels)
{
    return std::uint16_t((value * levels + 127) / 255);
}

} // namespace

Placement PlacePicture(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight, Fit fit)
{
    // A picture with an empty side also gets the whole frame, which keeps the divisions below from
    // dividing by zero.
    if (fit == Fit::Stretch || pictureWidth <= 0 || pictureHeight <= 0)
        return {0, 0, frameWidth, frameHeight};
    // Wider than the frame: full width, bars above and below; otherwise full height.
    if (std::int64_t(pictureWidth) * frameHeight > std::int64_t(pictureHeight) * frameWidth) {
        // A 300 × 100 picture in a 128 × 128 frame becomes 43 rows high and starts at row 42,
        // leaving 42 rows above and 43 below.
        const int height = std::min(frameHeight, ScaledSide(frameWidth, pictureHeight, pictureWidth));
        return {0, (frameHeight - height) / 2, frameWidth, height};
    }
    const int width = std::min(frameWidth, ScaledSide(frameHeight, pictureWidth, pictureHeight));
    return {(frameWidth - width) / 2, 0, width, frameHeight};
}

bool FramePicture(const Picture &picture, int frameWidth, int frameHeight, Fit fit, Rgb background, Frame &frame,
                  std::string &error)
{
    const Placement place = PlacePicture(frameWidth, frameHeight, picture.width, picture.height, fit);
    std::vector<std::uint8_t> scaled(std::size_t(place.width) * std::size_t(place.height) * 4);
    constexpr int channels = 4;
    constexpr int alphaChannel = 3;
    // Straight alpha in and out: the scaler weights colours by their alpha itself.
    if (!stbir_resize_uint8_generic(picture.rgba.data(), picture.width, picture.height, picture.width * channels,
                                    scaled.data(), place.width, place.height, place.width * channels, channels,
                                    alphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_CATMULLROM,
                                    STBIR_COLORSPACE_LINEAR, nullptr)) {
        error = "the picture cannot be scaled";
        return false;
    }

    frame.width = frameWidth;
    frame.height = frameHeight;
    frame.rgb.resize(std::size_t(frameWidth) * std::size_t(frameHeight) * 3);
    // The fill comes before the blend, which reads these bytes as the colour under each pixel; the
    // bars simply keep them.
    for (std::size_t pixel = 0; pixel < frame.rgb.size() / 3; ++pixel) {
        frame.rgb[pixel * 3] = background.red;
        frame.rgb[pixel * 3 + 1] = background.green;
        frame.rgb[pixel * 3 + 2] = background.blue;
    }
    for (int row = 0; row < place.height; ++row) {
        const std::uint8_t *from = scaled.data() + std::size_t(row) * std::size_t(place.width) * 4;
        std::uint8_t *to = frame.rgb.data() + (std::size_t(place.y + row) * std::size_t(frameWidth) + place.x) * 3;
        for (int column = 0; column < place.width; ++column, from += 4, to += 3) {
            for (int part = 0; part < 3; ++part)
                to[part] = Blend(from[part], to[part], from[3]);
        }
    }
    return true;
}

std::vector<std::uint8_t> EncodeRgb565(const Frame &frame)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(frame.rgb.size() / 3 * 2);
    for (std::size_t at = 0; at + 2 < frame.rgb.size(); at += 3) {
        // Red takes the top five bits, green the middle six, blue the low five. The colour 255,
        // 128, 0 gives levels 31, 32 and 0, so 0xFC00, stored as 00 FC.
        const std::uint16_t pixel = std::uint16_t(Level(frame.rgb[at], 31) << 11 | Level(frame.rgb[at + 1], 63) << 5
                                                  | Level(frame.rgb[at + 2], 31));
        bytes.push_back(std::uint8_t(pixel & 0xFF));
        bytes.push_back(std::uint8_t(pixel >> 8));
    }
    return bytes;
}

} // namespace vox::picture
