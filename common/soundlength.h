#pragma once

#include <cstdint>

namespace vox {

// The length in whole milliseconds of `frames` samples (per channel) at `sampleRate`, truncated
// towards zero as the library states a sound's length (1.2345 s is 1234 ms); 0 without a rate.
// Every length in ms worked out from samples is this one, so the library list, the waveform
// panel, the sound tools and vxtool say the same of one sound.
std::int64_t SoundLengthMs(std::uint64_t frames, std::int64_t sampleRate);

} // namespace vox
