#include "common/soundlength.h"

namespace vox {

std::int64_t SoundLengthMs(std::uint64_t frames, std::int64_t sampleRate)
{
    if (sampleRate <= 0)
        return 0;
    // In whole numbers: a double would put 2981.9999 ms on the wrong side of a millisecond.
    const auto rate = static_cast<std::uint64_t>(sampleRate);
    return static_cast<std::int64_t>(frames / rate * 1000 + frames % rate * 1000 / rate);
}

} // namespace vox
