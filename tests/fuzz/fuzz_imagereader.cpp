// Feeds arbitrary bytes to the flash image reader: it must refuse or report them, never crash or
// read outside the image. The fuzz input is laid over a 0x40000-byte image in two halves, one at
// the header and one at the sound directory, since inputs shorter than the fixed regions are
// refused at once; inputs of 0x17FF0 bytes or more are read as they are.
#include "editor/image/imagereader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vox::ImageReport report;
    vox::Text error;
    vox::ImageReader::Parse(std::span(data, size), report, error);

    std::vector<std::uint8_t> image(0x40000, 0xFF);
    const std::size_t half = size / 2;
    std::copy(data, data + std::min<std::size_t>(half, 0x17000), image.begin());
    std::copy(data + half, data + half + std::min<std::size_t>(size - half, 0x28000), image.begin() + 0x17000);
    vox::ImageReader::Parse(image, report, error);
    return 0;
}
