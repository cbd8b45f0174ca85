/*
 * Turns one picture file into an RGB565 file by decoding, framing and encoding it in turn; a
 * failed step ends the run with its reason in `error`, before the output is written.
 */
#include "plugins/picturekit/pictureconverter.h"

#include "common/savefile.h"
#include "plugins/picturekit/picturedecoder.h"

namespace vox::picture {

bool PictureConversion::run(std::string &error) const
{
    // Checked before the source is read, so a zero size costs no decoding.
    if (width <= 0 || height <= 0) {
        error = "the picture size " + std::to_string(width) + " x " + std::to_string(height) + " is empty";
        return false;
    }
    Picture picture;
    if (!PictureDecoder::DecodeFile(source, picture, error))
        return false;
    Frame frame;
    if (!FramePicture(picture, width, height, fit, background, frame, error))
        return false;
    return InEnglish(error, [&](Text &reason) { return SaveFile::writeWhole(output, EncodeRgb565(frame), reason); });
}

} // namespace vox::picture
