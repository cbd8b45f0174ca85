#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// Reads a whole file into memory, refusing files larger than `sizeLimit` bytes.
bool ReadWholeFile(const std::filesystem::path &path, std::vector<std::uint8_t> &bytes, std::string &error,
                   std::uintmax_t sizeLimit = std::uintmax_t(1) << 30);

} // namespace vox
