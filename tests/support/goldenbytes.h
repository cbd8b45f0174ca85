#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox::test {

// Golden files: expected bytes kept gzip-compressed under tests/data, compared byte for byte.
// VOX_UPDATE_GOLDEN=1 has a golden test write the file from the current output instead.
std::vector<std::uint8_t> Gunzip(const std::filesystem::path &path);
void Gzip(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);
bool UpdatingGolden();

// Where two byte strings first differ, in words.
std::string FirstDifference(const std::vector<std::uint8_t> &expected, const std::vector<std::uint8_t> &actual);

} // namespace vox::test
