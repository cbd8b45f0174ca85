#pragma once

#include "common/savefile.h"

#include <cstdint>
#include <vector>

namespace vox::test {

// A WAV sample format for fixtures: integer PCM of 8, 16 or 24 bits, or 32-bit float.
struct PcmFormat
{
    int bits = 16;
    bool isFloat = false;
    int channels = 1;
    int rate = 16000;
};

// A sine of `amplitude` (full scale 1.0) between `leadMs` and `tailMs` of digital silence, the same
// on every channel, interleaved.
std::vector<double> TonePadded(const PcmFormat &format, double leadMs, double toneMs, double tailMs, double amplitude,
                               double frequency = 997.0);

// The bytes of a WAV file holding `samples` (interleaved, full scale 1.0) in `format`, with a
// LIST chunk after the data so that edits can be seen to keep the other chunks.
std::vector<std::uint8_t> PcmWavBytes(const PcmFormat &format, const std::vector<double> &samples);

// The bytes `writer` hands over, collected; a failure fails the test.
std::vector<std::uint8_t> WrittenBytes(const SaveFile::BlockWriter &writer);

} // namespace vox::test
