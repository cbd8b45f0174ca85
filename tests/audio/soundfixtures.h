#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox::test {

// A sine of `seconds` at `rate`, peak `amplitude` (1.0 = full scale).
std::vector<std::int16_t> Tone(int rate, double seconds, double frequency, double amplitude = 0.5);
// Deterministic white noise.
std::vector<std::int16_t> Noise(int rate, double seconds, double amplitude = 0.5);

// Writes a 16-bit PCM WAV file; `channels` holds one sample vector per channel, all equally long.
void WritePcmWav(const std::filesystem::path &path, int rate, const std::vector<std::vector<std::int16_t>> &channels);

// Runs a program (found on PATH unless `program` holds a "/") and answers its exit code, or -1.
int RunProgram(const std::string &program, const std::vector<std::string> &arguments);
// Runs the ffmpeg command-line tool quietly with `arguments`; true when it succeeded.
bool RunFfmpeg(const std::vector<std::string> &arguments);
// Encodes a WAV file to MP3 or WMA (by the target's extension) with the ffmpeg tool.
bool EncodeWithFfmpeg(const std::filesystem::path &wav, const std::filesystem::path &target);

} // namespace vox::test
