// libFuzzer target: the WAV reader on arbitrary bytes.
#include "common/wavreader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vox::WavAudio audio;
    vox::Text error;
    if (vox::WavReader::Parse({data, size}, audio, error) && audio.sampleRate <= 0)
        __builtin_trap(); // a success must come with a usable rate
    return 0;
}
