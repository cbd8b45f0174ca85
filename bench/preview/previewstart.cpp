// How long after the Play command a 10-second library sound starts playing, as recorded and as
// encoded (encoded in the chip's speech format and decoded again first). The target for
// "Play as encoded" is 100 ms. Times run from the command to the moment the sound output is
// handed the samples; the sound device's own latency comes on top.
#include "common/programfolder.h"
#include "common/wavwriter.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/preview/encodedsoundreader.h"
#include "editor/preview/previewengine.h"
#include "editor/preview/previewwindow.h"
#include "editor/preview/recordingsoundoutput.h"
#include "editor/preview/steadypreviewclock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr int kRate = 16000;
constexpr int kSeconds = 10;
constexpr int kRuns = 20;

// The bar and messages go nowhere; a failure shows in the figures as a missing start.
class QuietWindow : public vox::PreviewWindow, public vox::MessageSink
{
public:
    void setProgressRange(int, int) override {}
    void setProgressPosition(int) override {}
    void setEditingEnabled(bool) override {}
    vox::MessageSink &previewMessages() override { return *this; }
    void showMessage(const vox::Text &, const vox::Text &text, vox::MessageIcon) override
    {
        std::fprintf(stderr, "%s\n", text.english().c_str());
    }
};

// A voiced buzz with a slow vowel-like sweep, so the encoder works as hard as on speech.
std::vector<std::int16_t> Buzz()
{
    std::vector<std::int16_t> samples(kRate * kSeconds);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        double value = 0;
        for (int harmonic = 1; harmonic <= 20; ++harmonic)
            value += std::sin(2 * std::numbers::pi * 120 * harmonic * t) / harmonic *
                     (1 + std::sin(2 * std::numbers::pi * (0.5 + harmonic * 0.1) * t));
        samples[i] = static_cast<std::int16_t>(std::clamp(value * 4000, -32767.0, 32767.0));
    }
    return samples;
}

// Milliseconds from each Play command to the start of its sound.
std::vector<double> StartTimes(vox::PreviewEngine &engine, vox::RecordingSoundOutput &output,
                               const vox::CSound &sound, vox::PreviewMode mode)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        for (int tick = 0; tick < 10; ++tick) // the channel has been silent for ten ticks
            engine.TimerTick();
        const std::size_t before = output.played().size();
        const auto command = std::chrono::steady_clock::now();
        engine.PreviewLibrarySound(sound, mode);
        while (output.played().size() == before && std::chrono::steady_clock::now() - command < 5s)
            std::this_thread::sleep_for(100us);
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - command).count());
        output.stopAll();
    }
    return times;
}

void Print(const char *label, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("  %-12s median %6.1f ms   fastest %6.1f ms   slowest %6.1f ms\n", label, times[times.size() / 2],
                times.front(), times.back());
}

} // namespace

int main()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "voxbuilder-preview-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path wav = folder / "ten-seconds.wav";
    vox::Text error;
    if (!vox::WavWriter::Write(wav, kRate, Buzz(), error)) {
        std::fprintf(stderr, "%s\n", error.english().c_str());
        return 1;
    }
    vox::CSound sound;
    sound.kind = vox::CSound::kSoundFile;
    sound.path = wav.string();
    sound.lengthMs = kSeconds * 1000;

    vox::SteadyPreviewClock clock;
    vox::RecordingSoundOutput output(clock);
    QuietWindow window;
    vox::ToneCodecEncoder encoder(vox::ProgramFolder());
    vox::EncodedSoundReader encodedReader(encoder, vox::ProgramFolder());
    {
        vox::PreviewEngine engine(output, window, clock, encodedReader);
        std::printf("Play to sound, a %d s sound at %d Hz, %d runs each:\n", kSeconds, kRate, kRuns);
        Print("as recorded", StartTimes(engine, output, sound, vox::PreviewMode::AsRecorded));
        const auto encoded = StartTimes(engine, output, sound, vox::PreviewMode::AsEncoded);
        Print("as encoded", encoded);
        std::printf("target for \"Play as encoded\": 100 ms (median %s)\n",
                    encoded[encoded.size() / 2] <= 100 ? "met" : "MISSED");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
