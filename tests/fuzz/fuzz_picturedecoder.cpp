// Feeds arbitrary bytes to PictureKit's decoding path: the format check, the size check and the
// decoder must refuse or decode them, never crash or read outside the input; whatever decodes is
// framed at the chip's size too.
#include "plugins/picturekit/picturedecoder.h"
#include "plugins/picturekit/pictureframe.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vox::picture;
    Picture picture;
    std::string error;
    if (!PictureDecoder::Decode(std::span(data, size), picture, error))
        return 0;
    // Large pictures are decoded but not scaled: the scaler is not what is being fuzzed.
    if (std::int64_t(picture.width) * picture.height > 1 << 16)
        return 0;
    Frame frame;
    if (FramePicture(picture, 128, 128, Fit::KeepProportions, {255, 255, 255}, frame, error))
        EncodeRgb565(frame);
    return 0;
}
