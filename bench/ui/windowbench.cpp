// The main window's two speed figures:
//  - opening a full project (510 sounds, every equation holding entries) and filling both lists,
//    in milliseconds of the window thread (budget 100 ms);
//  - the longest wait of a 10 ms timer on the window thread while a full compile runs on its
//    worker through the real speech codec (budget 50 ms).
//
//   bench_window [SOUND_SECONDS]      (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "bench/ui/quietport.h"
#include "common/wavwriter.h"
#include "editor/project/projectfile.h"
#include "editor/ui/cvoxbuilderdlg.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using namespace vox;
using bench::NoLauncher;
using bench::QuietPort;

// A project of 510 short tones and 220 equations of 60 units each; its file's path, or nothing
// when it could not be written.
std::optional<std::string> makeFullProject(const std::filesystem::path &folder, double seconds)
{
    const std::filesystem::path projectFile = folder / "full.vxproj" / "full.vxproj";
    const std::string soundFolder = projectFile.string() + ".sound";
    std::filesystem::create_directories(soundFolder);
    ProjectContent content;
    content.options = COptions::NewProject(0);
    const int rate = 16000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(rate * seconds));
    for (int i = 0; i < kLibraryCapacity; ++i) {
        for (std::size_t n = 0; n < samples.size(); ++n)
            samples[n] = static_cast<std::int16_t>(8000 * std::sin(0.01 * (i + 20) * static_cast<double>(n)));
        CSound sound;
        sound.kind = CSound::kSoundFile;
        sound.name = "tone" + std::to_string(i) + ".wav";
        sound.path = soundFolder + "/" + sound.name;
        sound.sampleRate = rate;
        sound.lengthMs = static_cast<int>(seconds * 1000);
        Text error;
        if (!WavWriter::Write(sound.path, rate, samples, error)) {
            std::fprintf(stderr, "%s\n", error.english().c_str());
            return {};
        }
        content.soundLibrary.addTail(sound);
    }
    for (int e = 0; e < kEquationCount; ++e)
        for (int k = 0; k < 12; ++k) {
            content.equations[static_cast<std::size_t>(e)].addTail(*content.soundLibrary.entryAt((e * 12 + k) % 510));
            content.equations[static_cast<std::size_t>(e)].addTail(CSound::Silence(100));
        }
    Text error;
    if (!ProjectFile::Write(content, projectFile, error)) {
        std::fprintf(stderr, "%s\n", error.english().c_str());
        return {};
    }
    return projectFile.string();
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 1.0;

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vox-bench-window";
    std::filesystem::remove_all(folder);
    const std::optional<std::string> made = makeFullProject(folder, seconds);
    if (!made)
        return 1;
    const std::string &project = *made;

    NoLauncher launcher;
    const EditorServices services = ProgramServices(launcher);
    Workspace workspace(services.programFolder);
    QuietPort port;
    CVoxBuilderDlg window(workspace, port, services);
    window.show();
    QApplication::processEvents();

    std::vector<double> opens;
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        window.openProjectFile(project);
        QApplication::processEvents(); // the lists paint
        opens.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(opens.begin(), opens.end());
    std::printf("open a full project and fill both lists: median %.1f ms, worst %.1f ms (budget 100 ms)\n",
                opens[opens.size() / 2], opens.back());

    // A 10 ms timer stands for every event the window handles; its longest gap is the longest
    // any event waited while the compile ran.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    qint64 longestGapAt = 0;
    int ticks = 0;
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (now - lastTick > longestGap) {
            longestGap = now - lastTick;
            longestGapAt = now;
        }
        lastTick = now;
        ++ticks;
    });
    QObject::connect(&window, &CVoxBuilderDlg::compileFinished, &application, &QApplication::quit);
    clock.start();
    timer.start(10);
    window.runCommand(CommandId::Compile);
    application.exec();
    const double compileSeconds = clock.nsecsElapsed() / 1e9;
    std::printf("full compile of 510 sounds of %.1f s: %.1f s; longest wait of the window thread %.1f ms (ending "
                "%.0f ms into the compile) over %d timer ticks (budget 50 ms)\n",
                seconds, compileSeconds, longestGap / 1e6, longestGapAt / 1e6, ticks);
    for (const std::string &message : port.messages)
        std::printf("  the compile said: %s\n", message.c_str());
    const bool compiled = std::filesystem::exists(project + ".bin");
    if (!compiled)
        std::printf("the compile made no image\n");
    std::filesystem::remove_all(folder);
    return compiled ? 0 : 1;
}
