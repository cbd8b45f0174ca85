#include "cli/commands.h"
#include "cli/signalcleanup.h"

#include <CLI/CLI.hpp>

int main(int argc, char **argv)
{
    vox::cli::InstallSignalCleanup();
    CLI::App app{"vxtool: the RK4500 SpeechKit tool chain on the command line", "vxtool"};
    app.set_version_flag("--version", "vxtool " VOX_VERSION " (RK4500 SpeechKit)");
    app.require_subcommand(1);
    int exitCode = 0;

    vox::cli::RegisterProjectCommands(app, exitCode);
    vox::cli::RegisterAudioCommands(app, exitCode);
    vox::cli::RegisterBurnerCommands(app, exitCode);
    vox::cli::RegisterCodecCommands(app, exitCode);
    vox::cli::RegisterImageCommands(app, exitCode);
    vox::cli::RegisterPlayCommands(app, exitCode);
    vox::cli::RegisterPackCommand(app, exitCode);
    vox::cli::RegisterSoundToolCommands(app, exitCode);
    // After the commands, which would inherit it.
    app.footer("Each command explains itself: vxtool COMMAND --help. A refusal is a message on standard error\n"
               "and exit code 1. The programmer that download and flash use must be chosen with\n"
               "RK4500_PROGRAMMER (sim[:PATH] or flashrom:PROGRAMMER); the user manual, manual/index.html\n"
               "in the program folder, explains every command and setting.");

    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
