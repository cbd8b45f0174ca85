#pragma once

#include "common/wavreader.h"

#include <filesystem>
#include <string>

namespace vox::codec {

enum class SourceKind { Wav, Mp3 };

// Loads the sound to encode as one channel of 16-bit samples at `targetRate` (0 keeps the
// file's own rate). WAV files at their own rate go through our WAV reader; resampling and MP3
// decoding go through the audio decoder of the sound-file library.
bool LoadSound(const std::filesystem::path &path, SourceKind kind, int targetRate, WavAudio &sound,
               std::string &error);

} // namespace vox::codec
