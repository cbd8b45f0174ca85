// Feeds arbitrary bytes to the project file reader: it must refuse or read them, never crash,
// overrun or allocate without bound.
#include "editor/project/projectfile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vox::ProjectContent content;
    vox::Text error;
    vox::ProjectFile::Parse(std::span(data, size), content, error);
    return 0;
}
