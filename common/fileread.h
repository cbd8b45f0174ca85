#pragma once

#include "common/text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// The largest file ReadWholeFile takes unless told otherwise.
constexpr std::uintmax_t kLargestWholeFile = std::uintmax_t(1) << 30;

// Reads a whole regular file into memory, refusing files larger than `sizeLimit` bytes (and, at
// once, a folder, a pipe, a device or a socket: see InputFile).
bool ReadWholeFile(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, Text &error,
                   std::uintmax_t sizeLimit = kLargestWholeFile);

} // namespace vox
