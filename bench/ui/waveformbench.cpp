// The waveform panel's figure: showing a 60-second library sound (22000 Hz, stereo, 16-bit) in a
// panel as wide as a maximised window, from the file's bytes to the painted panel, on the window
// thread; budget 10 ms. Prints the median and the worst of the runs and the ratio to the budget.
//
//   bench_waveform      (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "editor/soundtools/wavsound.h"
#include "editor/ui/waveformpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace {

constexpr double kBudgetMs = 10.0;
constexpr int kRuns = 15;
constexpr int kRate = 22000;
constexpr int kSeconds = 60;

// A WAV file of speech-like bursts with silent ends.
std::vector<std::uint8_t> SixtySeconds()
{
    const std::uint32_t frames = kRate * kSeconds;
    std::vector<std::uint8_t> bytes;
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    for (char c : std::string("RIFF"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    put(36 + frames * 4, 4);
    for (char c : std::string("WAVEfmt "))
        bytes.push_back(static_cast<std::uint8_t>(c));
    put(16, 4), put(1, 2), put(2, 2), put(kRate, 4), put(kRate * 4, 4), put(4, 2), put(16, 2);
    for (char c : std::string("data"))
        bytes.push_back(static_cast<std::uint8_t>(c));
    put(frames * 4, 4);
    for (std::uint32_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        const bool loud = t > 0.3 && t < kSeconds - 0.5;
        const double value =
            loud ? 0.5 * std::sin(2 * std::numbers::pi * 220 * t) * std::fabs(std::sin(std::numbers::pi * t)) : 0.0;
        const auto sample = static_cast<std::uint16_t>(static_cast<std::int16_t>(value * 32767));
        put(sample, 2), put(sample, 2);
    }
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    vox::WavSound sound;
    std::string error;
    if (!vox::WavSound::Parse(SixtySeconds(), sound, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    vox::WaveformPanel panel;
    panel.resize(1900, 130);
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        panel.showSound("sixty.wav", sound);
        const QPixmap picture = panel.grab();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    std::printf("Waveform of a 60 s sound (22000 Hz stereo), shown and painted: median %.2f ms, worst %.2f ms, "
                "median/budget %.2f (budget %.0f ms)%s\n",
                median, times.back(), median / kBudgetMs, kBudgetMs, median <= kBudgetMs ? "" : "   (over budget)");
    return 0;
}
