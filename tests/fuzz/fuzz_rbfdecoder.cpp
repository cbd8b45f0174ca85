// libFuzzer target: the encoded-sound decoder on arbitrary bytes.
#include "plugins/tonecodec/speechcodec.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    vox::codec::DecodedSpeech speech;
    std::string error;
    // On success the sample count must match the header and encodedBytes must not exceed the input
    // size; otherwise the trap ends the run.
    if (vox::codec::DecodeSpeech({data, size}, speech, error) &&
        (speech.samples.size() != speech.header.sampleCount || speech.encodedBytes > size))
        __builtin_trap();
    return 0;
}
