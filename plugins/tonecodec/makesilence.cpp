// Writes silence10ms.wav: 10 ms of digital silence at 8000 Hz (80 samples), which encodes to
// the 68-byte filler of the flash image.
#include "common/wavwriter.h"

#include "common/pathtext.h"

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vox_make_silence OUT.wav\n");
        return 2;
    }
    const std::vector<std::int16_t> silence(80, 0);
    vox::Text error;
    if (!vox::WavWriter::Write(vox::PathFromUtf8(argv[1]), 8000, silence, error)) {
        std::fprintf(stderr, "%s\n", error.english().c_str());
        return 1;
    }
    return 0;
}
