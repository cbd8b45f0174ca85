// Measures a converted sound for the conversion benchmark: its length in samples and, when asked,
// the level of one frequency in dB relative to a full-scale sine.
//
//   bench_wavmeasure FILE [FREQUENCY]
//   prints: SAMPLES RATE [LEVEL_DB]

#include "media/audiodecoder.h"
#include "tests/audio/tonemeter.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: bench_wavmeasure FILE [FREQUENCY]\n";
        return 2;
    }
    vox::MonoPcm pcm;
    vox::Text error;
    if (!vox::DecodeToMonoPcm(argv[1], 0, pcm, error)) {
        std::cerr << error << '\n';
        return 1;
    }
    std::cout << pcm.samples.size() << ' ' << pcm.sampleRate;
    if (argc == 3) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", vox::test::ToneLevelDb(pcm.samples, pcm.sampleRate, std::atof(argv[2])));
        std::cout << ' ' << text;
    }
    std::cout << '\n';
    return 0;
}
