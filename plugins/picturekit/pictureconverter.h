#pragma once

#include "plugins/picturekit/picture.h"
#include "plugins/picturekit/pictureframe.h"

#include <filesystem>
#include <string>

namespace vox::picture {

// One picture file converted into the chip's picture format: decoded, framed at the chip's size
// and written as RGB565. The output is written whole or not at all.
struct PictureConversion
{
    std::filesystem::path source;
    std::filesystem::path output;
    int width = 128;
    int height = 128;
    Fit fit = Fit::KeepProportions;
    Rgb background{255, 255, 255};

    bool run(std::string &error) const;
};

} // namespace vox::picture
