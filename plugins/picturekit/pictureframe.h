#pragma once

#include "plugins/picturekit/picture.h"

#include <string>
#include <vector>

namespace vox::picture {

enum class Fit { Stretch, KeepProportions };

struct Placement
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const Placement &) const = default;
};

// Where a picture of `pictureWidth` × `pictureHeight` lands in a frame: the whole frame when
// stretched; otherwise as large as fits with its proportions kept (rounded to whole pixels, at
// least one), centred, the spare pixels of an odd split going to the right or bottom bar.
Placement PlacePicture(int frameWidth, int frameHeight, int pictureWidth, int pictureHeight, Fit fit);

// The picture scaled with a bicubic (Catmull-Rom) filter into its placement in a frame of
// `background`, transparent pixels blended over the background. False when the scaler fails.
bool FramePicture(const Picture &picture, int frameWidth, int frameHeight, Fit fit, Rgb background, Frame &frame,
                  std::string &error);

// The chip's pixels: RGB565, two bytes each, little-endian, each part rounded to its nearest level.
std::vector<std::uint8_t> EncodeRgb565(const Frame &frame);

} // namespace vox::picture
