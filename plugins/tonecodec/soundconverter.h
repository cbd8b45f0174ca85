#pragma once

#include "plugins/tonecodec/soundsource.h"
#include "common/speechformat.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vox::codec {

// One conversion of a sound file into an encoded sound (.rbf), with its optional companions:
// the intermediate (the mono 16-bit WAV that was encoded) and a side file (a short C header
// describing the sound). Either all files are written or, on failure, none of them is left,
// not even an old output file of the same name.
struct SoundConversion
{
    std::filesystem::path source;
    SourceKind kind = SourceKind::Wav;
    std::optional<int> targetRate; // none keeps the source's rate
    SpeechFormat format = SpeechFormat::Mdm;
    std::filesystem::path output;
    std::filesystem::path intermediate; // empty: none
    std::filesystem::path sideFile;     // empty: none

    bool run(std::string &error) const;

private:
    bool writeAll(const WavAudio &sound, std::string &error) const;
    void removeWritten() const;
};

// Encodes a WAV file at its own rate into MDM, in memory.
bool EncodeWavFile(const std::filesystem::path &source, std::vector<std::uint8_t> &encoded, std::string &error);

// Decodes an encoded sound file into a 16-bit mono WAV file.
bool DecodeSoundFile(const std::filesystem::path &encoded, const std::filesystem::path &wav, std::string &error);

} // namespace vox::codec
