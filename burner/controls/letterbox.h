#pragma once

namespace qb {

struct PixelRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect &) const = default;
};

// Where the image preview draws a picture: as large as the window allows with the picture's
// proportions kept, centred along the side that has room to spare. Empty when either size is.
PixelRect LetterboxRect(int windowWidth, int windowHeight, int imageWidth, int imageHeight);

} // namespace qb
