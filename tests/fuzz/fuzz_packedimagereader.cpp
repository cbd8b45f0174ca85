// Feeds arbitrary bytes to the packed image reader (vxtool inspect): it must recognise, refuse
// or report them, never crash or read outside the input.
#include "burner/pack/packedimagereader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    qb::PackedImageReport report;
    std::string error;
    qb::PackedImageReader::Parse(std::span(data, size), report, error);
    return 0;
}
