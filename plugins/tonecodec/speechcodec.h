#pragma once

#include "common/rbfheader.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vox::codec {

// A whole encoded sound: the header followed by its blocks.
std::vector<std::uint8_t> EncodeSpeech(SpeechFormat format, std::uint32_t sampleRate,
                                       std::span<const std::int16_t> samples);

struct DecodedSpeech
{
    RbfHeader header;
    std::vector<std::int16_t> samples;
    std::size_t encodedBytes = 0; // header and blocks; any bytes after them belong to what follows
};

// Reads and checks the header of the sound that starts at the first byte of `bytes`, and checks
// that all its blocks follow.
bool ProbeSpeech(std::span<const std::uint8_t> bytes, RbfHeader &header, std::string &error);

// Decodes the sound that starts at the first byte of `bytes`.
bool DecodeSpeech(std::span<const std::uint8_t> bytes, DecodedSpeech &speech, std::string &error);

} // namespace vox::codec
