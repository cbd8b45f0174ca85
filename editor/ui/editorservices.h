#pragma once

#include "editor/audio/soundencoder.h"
#include "editor/ui/programlauncher.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace vox {

// What the main window needs from outside, handed in by main() (tests hand in fakes).
struct EditorServices
{
    std::filesystem::path programFolder;
    std::filesystem::path programPath;                       // this program, for the Chinese edition
    std::function<std::unique_ptr<SoundEncoder>()> makeEncoder; // a fresh encoder for each compile
    ProgramLauncher *launcher = nullptr;
    int compileJobs = 0; // encoder jobs at once; 0 = one per core
};

// The services of the running program: its own folder and path, the speech codec from that
// folder, and `launcher`.
EditorServices ProgramServices(ProgramLauncher &launcher);

} // namespace vox
