// The editing figures of the main window's lists, with a full library (510 sounds) and every one
// of the 220 equations full (85 sounds, 255 units), each holding the first library sound:
//  - rebuilding the library list and the playlist and recomputing the usage figures
//    (RefreshLibraryView, RefreshPlaylistView, the status bar), painted, budget 20 ms;
//  - the library's Delete of the sound used in all 220 equations, confirmed, with both lists
//    rebuilt and painted, budget 20 ms.
//
//   bench_lists      (runs offscreen unless QT_QPA_PLATFORM says otherwise)

#include "bench/ui/quietport.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/soundlistview.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using namespace vox;

constexpr double kBudgetMs = 20.0;
constexpr int kRuns = 15;

// An open project held in memory: the library names files of a real sound folder.
void FillWorkspace(Workspace &workspace, const std::filesystem::path &folder)
{
    workspace.projectFilePath = (folder / "full.vxproj").string();
    workspace.soundFolderPath = workspace.projectFilePath + ".sound";
    std::filesystem::create_directories(workspace.soundFolderPath);
    workspace.projectOpen = true;
    for (int i = 0; i < kLibraryCapacity; ++i) {
        CSound sound;
        sound.kind = CSound::kSoundFile;
        sound.name = "sound" + std::to_string(i) + ".wav";
        sound.path = workspace.soundFilePath(sound.name);
        sound.sampleRate = 8000 + 2000 * (i % 8);
        sound.bitsPerSample = 16;
        sound.lengthMs = 500 + i;
        workspace.soundLibrary.addTail(sound);
    }
    for (int e = 0; e < kEquationCount; ++e) {
        CSoundList &equation = workspace.equations[static_cast<std::size_t>(e)];
        equation.addTail(*workspace.soundLibrary.entryAt(0));
        for (int k = 1; k < 85; ++k)
            equation.addTail(*workspace.soundLibrary.entryAt((e * 85 + k) % kLibraryCapacity));
    }
}

struct Figures
{
    double median;
    double worst;
};

// Times `work` kRuns times, with `prepare` (not timed) before each.
Figures Measure(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        work();
        times.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// The ratio is the median's: the worst run shows what else the machine was doing too.
void Print(const char *what, const Figures &figures)
{
    std::printf("%s: median %.2f ms (worst %.2f ms); budget %.0f ms, ratio %.2f %s\n", what, figures.median,
                figures.worst, kBudgetMs, figures.median / kBudgetMs, figures.median <= kBudgetMs ? "OK" : "OVER BUDGET");
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "vox-bench-lists";
    std::filesystem::remove_all(folder);
    bench::NoLauncher launcher;
    const EditorServices services = ProgramServices(launcher);
    Workspace workspace(services.programFolder);
    FillWorkspace(workspace, folder);
    const Workspace full = workspace;
    bench::QuietPort port;
    port.confirms = true;
    CVoxBuilderDlg window(workspace, port, services);
    window.show();
    window.SetEditingEnabled(true);
    window.RefreshLibraryView();
    window.RefreshPlaylistView();
    QApplication::processEvents();

    // Scrolled half-way down, as a user working on a full project is.
    window.libraryView()->scrollTo(window.libraryView()->model()->index(250, 0));
    Print("RefreshLibraryView + RefreshPlaylistView + usage figures, 510 sounds and 85 entries, painted",
          Measure([] { QApplication::processEvents(); },
                  [&] {
                      window.RefreshLibraryView();
                      window.RefreshPlaylistView();
                      QApplication::processEvents(); // and painted
                  }));

    const std::string deleted = full.soundLibrary.entryAt(0)->path;
    auto restore = [&] {
        workspace.soundLibrary = full.soundLibrary;
        workspace.equations = full.equations;
        std::ofstream(deleted) << "sound";
    };
    Print("Delete of the sound used in all 220 equations (18700 entries), lists redrawn",
          Measure(
              [&] {
                  restore();
                  window.RefreshLibraryView();
                  window.RefreshPlaylistView();
                  window.libraryView()->selectRow(0);
                  QApplication::processEvents();
              },
              [&] {
                  window.runCommand(CommandId::LibraryDelete);
                  QApplication::processEvents();
              }));
    Print("  of which the Delete itself, without the lists",
          Measure(restore, [&] {
              Text error;
              RemoveLibrarySound(workspace, 0, error);
          }));
    const bool deletedEverywhere = workspace.equations[219].count() == 84 && !std::filesystem::exists(deleted);
    if (!deletedEverywhere)
        std::printf("the Delete did not do its work\n");
    for (const std::string &message : port.messages)
        std::printf("  the window said: %s\n", message.c_str());
    std::filesystem::remove_all(folder);
    return deletedEverywhere ? 0 : 1;
}
