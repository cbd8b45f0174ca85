#pragma once

#include "editor/audio/soundencoder.h"
#include "editor/preview/previewclock.h"
#include "editor/preview/soundoutput.h"
#include "editor/session/edition.h"
#include "editor/ui/programlauncher.h"

#include <filesystem>
#include <functional>
#include <memory>

class QSettings;

namespace vox {

// What the main window needs from outside, handed in by main() (tests hand in fakes).
struct EditorServices
{
    std::filesystem::path programFolder;
    std::filesystem::path programPath;                       // this program, for the other edition
    Edition edition = Edition::English;                      // the language this program shows
    std::function<std::unique_ptr<SoundEncoder>()> makeEncoder; // a fresh encoder for each compile
    ProgramLauncher *launcher = nullptr;
    int compileJobs = 0; // encoder jobs at once; 0 = one per core
    // Where previews are heard and the time they run in: the default sound device and the steady
    // clock in the program, a recording output in simulated time in tests. Both are required.
    std::shared_ptr<PreviewClock> previewClock;
    std::shared_ptr<SoundOutput> soundOutput;
    // The user's settings (the recent projects); none: nothing outlives the run.
    QSettings *settings = nullptr;
};

// The services of the running program: its own folder and path, the speech codec from that
// folder, `launcher`, the default sound device and the steady clock.
EditorServices ProgramServices(ProgramLauncher &launcher);

} // namespace vox
