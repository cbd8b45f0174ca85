#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox::test {

// Bytes of a WAV file: a "fmt " chunk with these fields, then a "data" chunk.
std::vector<std::uint8_t> WavBytes(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate,
                                   std::uint16_t bitsPerSample, const std::vector<std::uint8_t> &data);

// A speech-like test signal: a voiced buzz through two resonances with a rising and falling
// envelope, plus a little noise; deterministic.
std::vector<std::int16_t> SpeechLikeSignal(std::size_t count, int sampleRate);

double SnrDb(const std::vector<std::int16_t> &original, const std::vector<std::int16_t> &decoded);

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes);
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &path);

} // namespace vox::test
