#pragma once

#include "common/inputfile.h"

#include <cstdint>

namespace vox {

// Whether `count` bytes from `offset` lie inside a file of `size` bytes, without overflowing.
inline bool RangeInside(std::uint64_t offset, std::uint64_t count, std::uint64_t size)
{
    return offset <= size && count <= size - offset;
}

// Reads exactly `count` bytes at `offset`; false when the file holds fewer.
inline bool ReadExactlyAt(InputFile &file, std::uint64_t offset, void *buffer, std::size_t count)
{
    std::size_t got = 0;
    return file.seek(offset) && file.read(buffer, count, got) && got == count;
}

} // namespace vox
