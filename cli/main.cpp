#include "cli/commands.h"

#include <CLI/CLI.hpp>

int main(int argc, char **argv)
{
    CLI::App app{"vxtool: the RK4500 SpeechKit tool chain on the command line"};
    app.set_version_flag("--version", "vxtool " VOX_VERSION " (RK4500 SpeechKit)");
    app.require_subcommand(1);
    int exitCode = 0;

    vox::cli::RegisterProjectCommands(app, exitCode);
    vox::cli::RegisterAudioCommands(app, exitCode);
    vox::cli::RegisterBurnerCommands(app, exitCode);
    vox::cli::RegisterCodecCommands(app, exitCode);
    vox::cli::RegisterImageCommands(app, exitCode);

    CLI11_PARSE(app, argc, argv);
    return exitCode;
}
