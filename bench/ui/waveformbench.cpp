// The waveform panel's figure: showing a 60-second library sound (22000 Hz, stereo, 16-bit) in a
// panel as wide as a maximised window, from asking for the file to the painted panel with its
// loudness. A worker reads the sound and works out the columns; what counts is the time the
// window thread spends (its processor time, so the worker's share on the same core does not
// count), against a budget of 10 ms. Prints the median and the worst of the runs after the first,
// the ratio to the budget, the first run, and the median time until the picture shows.
//
//   bench_waveform      (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "common/savefile.h"
#include "editor/ui/waveformpanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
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

double ThreadMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QTemporaryDir folder;
    const std::string file = folder.filePath("sixty.wav").toStdString();
    vox::Text error;
    if (!vox::SaveFile::writeWhole(file, SixtySeconds(), error)) {
        std::fprintf(stderr, "%s\n", error.english().c_str());
        return 1;
    }
    vox::WaveformPanel panel;
    panel.resize(1900, 130);
    std::vector<double> windowThread, untilShown;
    for (int run = 0; run < kRuns; ++run) {
        QEventLoop waiting;
        QObject::connect(&panel, &vox::WaveformPanel::loudnessMeasured, &waiting, &QEventLoop::quit);
        QTimer::singleShot(30000, &waiting, &QEventLoop::quit);
        QElapsedTimer wall;
        wall.start();
        const double start = ThreadMs();
        panel.showFile("sixty.wav", file);
        QPixmap picture = panel.grab(); // the placeholder
        waiting.exec();
        if (!panel.hasLoudness()) {
            std::fprintf(stderr, "The waveform did not arrive.\n");
            return 1;
        }
        picture = panel.grab();
        windowThread.push_back(ThreadMs() - start);
        untilShown.push_back(double(wall.nsecsElapsed()) / 1e6);
    }
    // The first run also pays for the program's first paint (fonts, glyphs): it is shown apart.
    const double first = windowThread.front();
    windowThread.erase(windowThread.begin());
    const double median = Median(windowThread);
    std::printf("Waveform of a 60 s sound (22000 Hz stereo), window thread from asking to painted: median %.2f ms, "
                "worst %.2f ms, median/budget %.2f (budget %.0f ms)%s; first run %.2f ms; shown after %.0f ms "
                "(median, worker)\n",
                median, *std::max_element(windowThread.begin(), windowThread.end()), median / kBudgetMs, kBudgetMs,
                median <= kBudgetMs ? "" : "   (over budget)", first, Median(untilShown));
    return 0;
}
