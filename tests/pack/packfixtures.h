#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qb::test {

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);
std::vector<std::uint8_t> FileBytes(const std::filesystem::path &path);

// An encoded clip as the speech converter writes it: a valid header for `samples` samples of
// `formatCode`, then block bytes of `fill`.
std::vector<std::uint8_t> ClipBytes(int formatCode, std::uint32_t samples, std::uint8_t fill = 0x11);

// A PNG of `width` × `height` pixels, four bytes each (red, green, blue, alpha), row by row.
void WritePng(const std::filesystem::path &path, int width, int height, const std::vector<std::uint8_t> &rgba);
// One second of a 440 Hz tone at 8000 Hz.
void WriteToneWav(const std::filesystem::path &path);

} // namespace qb::test
