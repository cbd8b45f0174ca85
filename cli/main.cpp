#include "cli/commands.h"
#include "cli/signalcleanup.h"
#include "cli/utf8commandline.h"

#include <CLI/CLI.hpp>

namespace {

constexpr int kUsageError = 2;

} // namespace

int main(int argc, char **argv)
{
    vox::cli::InstallSignalCleanup();
    vox::cli::Utf8CommandLine arguments(argc, argv);
    CLI::App app{"vxtool: the RK4500 SpeechKit tool chain on the command line", "vxtool"};
    app.set_version_flag("--version", "vxtool " VOX_VERSION " (RK4500 SpeechKit)");
    app.require_subcommand(1);
    // An argument starting with "/" is a path (on Windows one on the current drive), never an
    // option: only "-x" and "--name" are. The commands inherit this setting.
    app.allow_windows_style_options(false);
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
    app.footer("Each command explains itself: vxtool COMMAND --help. A refusal or a failure is a message on\n"
               "standard error and exit code 1; a command line that is wrong (an unknown command or option, a\n"
               "missing or unusable argument) gives exit code 2. The programmer that download and flash use\n"
               "must be chosen with RK4500_PROGRAMMER (sim[:PATH] or flashrom:PROGRAMMER); the user manual,\n"
               "manual/index.html in the program folder, explains every command and setting.");

    try {
        app.parse(arguments.count(), arguments.values());
    } catch (const CLI::ParseError &error) {
        // --help and --version end here too, with CLI11's code 0; every usage error is 2.
        return app.exit(error) == 0 ? 0 : kUsageError;
    }
    return exitCode;
}
