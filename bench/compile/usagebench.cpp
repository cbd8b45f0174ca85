// The usage figures of a full library of 510 sounds, against the one-millisecond budget the window
// has for them on every change of the library.
#include "editor/image/usagemeter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

vox::CSoundList FullLibrary()
{
    vox::CSoundList library;
    for (int i = 0; i < 510; ++i) {
        vox::CSound sound;
        sound.kind = vox::CSound::kSoundFile;
        sound.sampleRate = 4000 + 2000 * (i % 10);
        sound.lengthMs = 500 + 37 * i;
        library.addTail(sound);
    }
    return library;
}

void UpdateUsageFiguresOfAFullLibrary(benchmark::State &state)
{
    const vox::CSoundList library = FullLibrary();
    for (auto _ : state)
        benchmark::DoNotOptimize(vox::UpdateUsageFigures(library, 1));
}
BENCHMARK(UpdateUsageFiguresOfAFullLibrary);

// Prints the measured time as a share of the budget after the benchmark table.
void PrintRatio()
{
    const vox::CSoundList library = FullLibrary();
    constexpr int kRounds = 2000;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i)
        benchmark::DoNotOptimize(vox::UpdateUsageFigures(library, 1));
    const double microseconds =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() / kRounds;
    std::printf("usage figures of 510 sounds: %.1f us, %.3f of the 1 ms budget (target: below 1)\n", microseconds,
                microseconds / 1000.0);
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintRatio();
    return 0;
}
