#pragma once

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace vox::cli {

// Each command adds its subcommand to the app; its callback stores the process exit code.
// Exit codes: 0 success, 1 the command refused or failed, 2 a command line that is wrong (main).
void RegisterProjectCommands(CLI::App &app, int &exitCode); // new, info, options, key, playlist, remove, empty
void RegisterAudioCommands(CLI::App &app, int &exitCode);   // add, probe, convert
void RegisterBurnerCommands(CLI::App &app, int &exitCode);  // download, flash read|erase
void RegisterCodecCommands(CLI::App &app, int &exitCode);   // encode, decode
void RegisterImageCommands(CLI::App &app, int &exitCode);   // compile, inspect
void RegisterPlayCommands(CLI::App &app, int &exitCode);    // play
void RegisterPackCommand(CLI::App &app, int &exitCode);     // pack
void RegisterSoundToolCommands(CLI::App &app, int &exitCode); // trim, level

// The flash sizes a --flash option accepts: "64M" … "2M".
std::vector<std::string> FlashSizeChoices();

} // namespace vox::cli
