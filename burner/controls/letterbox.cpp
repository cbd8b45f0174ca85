/*
 * Fits a picture into a window by comparing their height-to-width ratios.
 */
#include "burner/controls/letterbox.h"

namespace qb {

PixelRect LetterboxRect(int windowWidth, int windowHeight, int imageWidth, int imageHeight)
{
    if (windowWidth <= 0 || windowHeight <= 0 || imageWidth <= 0 || imageHeight <= 0)
        return {};
    const double windowRatio = double(windowHeight) / windowWidth;
    const double imageRatio = double(imageHeight) / imageWidth;
    if (imageRatio > windowRatio) {
        // Taller than the window: full height, bars left and right.
        const int width = int(windowHeight / imageRatio);
        return {(windowWidth - width) / 2, 0, width, windowHeight};
    }
    // A 200 by 100 picture in that window gets height 200 and y 50.
    const int height = int(windowWidth * imageRatio);
    return {0, (windowHeight - height) / 2, windowWidth, height};
}

} // namespace qb
