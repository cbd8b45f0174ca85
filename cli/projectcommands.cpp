#include "cli/commands.h"
#include "cli/projectprinter.h"
#include "cli/projectsession.h"
#include "editor/project/playlistunits.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <map>

namespace vox::cli {
namespace {

const std::map<std::string, ControlMode> kModeNames = {
    {"one-line", ControlMode::OneLine},         {"three-lines", ControlMode::ThreeLine},
    {"mp3", ControlMode::Mp3},                  {"matrix", ControlMode::Matrix3x8},
    {"parallel", ControlMode::ParallelPort},    {"extended", ControlMode::Extended},
    {"key", ControlMode::KeyMode}};

int refuse(const std::string &text)
{
    std::cerr << "vxtool: " << text << '\n';
    return 1;
}

// The save dialog gives a name without an extension the default one.
std::string withProjectExtension(std::string path)
{
    if (std::filesystem::path(path).extension() != ".vxproj")
        path += ".vxproj";
    return path;
}

int runNew(const std::string &projectPath)
{
    ProjectSession session;
    session.port().saveAnswers.push_back(withProjectExtension(projectPath));
    if (!session.commands().NewProject())
        return 1;
    std::cout << "Created " << session.workspace().projectFilePath << '\n';
    return 0;
}

int runInfo(const std::string &projectFile, bool json)
{
    ProjectSession session;
    if (!session.open(projectFile))
        return 1;
    if (json)
        std::cout << ProjectPrinter::toJson(session.workspace()).dump(2) << '\n';
    else
        ProjectPrinter::printText(session.workspace(), std::cout);
    return 0;
}

struct OptionChanges
{
    std::string mode;
    std::optional<int> external, dac, busyLow, pullHigh, backgroundMusic;
};

int runOptions(const std::string &projectFile, const OptionChanges &changes)
{
    ProjectSession session;
    if (!session.open(projectFile))
        return 1;
    COptions &options = session.workspace().options;
    if (!changes.mode.empty())
        options.controlMode = static_cast<std::int32_t>(kModeNames.at(changes.mode));
    if (changes.external)
        options.externalMode = *changes.external;
    if (changes.dac)
        options.soundOutput = *changes.dac;
    if (changes.busyLow)
        options.busyMode = *changes.busyLow;
    if (changes.pullHigh)
        options.pullHighResistor = *changes.pullHigh;
    if (changes.backgroundMusic)
        options.backgroundMusic = *changes.backgroundMusic;

    // Background music exists only in the one-line and three-line modes: like the options dialog,
    // choosing another mode clears it.
    const bool musicAllowed = options.controlMode == static_cast<std::int32_t>(ControlMode::OneLine)
                              || options.controlMode == static_cast<std::int32_t>(ControlMode::ThreeLine);
    if (!musicAllowed && changes.backgroundMusic == 1)
        return refuse("background music is only available in the one-line and three-line modes");
    if (!musicAllowed && !changes.mode.empty())
        options.backgroundMusic = 0;
    return session.save() ? 0 : 1;
}

int runKey(const std::string &projectFile, int key, std::optional<int> function, std::optional<int> equation)
{
    if (!function && !equation)
        return refuse("say what to change: --function, --equation or both");
    ProjectSession session;
    if (!session.open(projectFile))
        return 1;
    const auto index = static_cast<std::size_t>(key - 1);
    if (function)
        session.workspace().keys.keyFunction[index] = *function;
    if (equation)
        session.workspace().keyEquations.equationNumber[index] = *equation;
    return session.save() ? 0 : 1;
}

// A silence the add-silence dialog can give: 10 to 2550 ms in steps of 10, or 1 to 10 whole seconds.
bool isValidSilence(int ms)
{
    return (ms >= 10 && ms <= 2550 && ms % 10 == 0) || (ms >= 1000 && ms <= 10000 && ms % 1000 == 0);
}

bool parseSilence(const std::string &item, int &ms)
{
    const std::string prefix = "silence:";
    if (item.rfind(prefix, 0) != 0)
        return false;
    const char *first = item.data() + prefix.size();
    const char *last = item.data() + item.size();
    const auto [end, error] = std::from_chars(first, last, ms);
    return error == std::errc() && end == last;
}

const CSound *findLibrarySound(const CSoundList &library, const std::string &name)
{
    for (const CSound &sound : library) {
        if (sound.name == name)
            return &sound;
    }
    return nullptr;
}

int appendItem(Workspace &workspace, CSoundList &playlist, const std::string &item)
{
    int ms = 0;
    const int units = PlaylistUnits(playlist);
    if (parseSilence(item, ms)) {
        if (!isValidSilence(ms))
            return refuse("\"" + item + "\": a silence is 10 to 2550 ms in steps of 10, or 1 to 10 whole seconds");
        if (units >= 254)
            return refuse("Full, cannot insert more!");
        playlist.addTail(CSound::Silence(ms));
        return 0;
    }
    const CSound *sound = findLibrarySound(workspace.soundLibrary, item);
    if (!sound)
        return refuse("\"" + item + "\" is not a sound of the library (a silence is written silence:MS)");
    if (units >= 253)
        return refuse("Full, cannot insert more!");
    playlist.addTail(*sound);
    return 0;
}

int runPlaylist(const std::string &projectFile, int equation, bool clear, const std::vector<std::string> &items)
{
    ProjectSession session;
    if (!session.open(projectFile))
        return 1;
    Workspace &workspace = session.workspace();
    CSoundList &playlist = workspace.equations[static_cast<std::size_t>(equation)];
    if (clear)
        playlist.removeAll();
    for (const std::string &item : items) {
        if (appendItem(workspace, playlist, item) != 0)
            return 1; // nothing is saved: the project file stays as it was
    }
    return session.save() ? 0 : 1;
}

} // namespace

void RegisterProjectCommands(CLI::App &app, int &exitCode)
{
    static std::string path, projectFile, mode;
    static bool json = false, clear = false;
    static OptionChanges changes;
    static int key = 0, equation = 0;
    static std::optional<int> function, keyEquation;
    static std::vector<std::string> items;

    CLI::App *newCommand = app.add_subcommand("new", "Make a new project: DIR/NAME.vxproj becomes its folder");
    newCommand->add_option("path", path, "the project to make, DIR/NAME.vxproj")->required();
    newCommand->callback([&] { exitCode = runNew(path); });

    CLI::App *info = app.add_subcommand("info", "Show a project's records, library and playlists");
    info->add_option("project", projectFile, "the project file")->required()->check(CLI::ExistingFile);
    info->add_flag("--json", json, "print JSON with the model's field names");
    info->callback([&] { exitCode = runInfo(projectFile, json); });

    CLI::App *options = app.add_subcommand("options", "Change the module options of a project");
    options->add_option("project", projectFile, "the project file")->required()->check(CLI::ExistingFile);
    std::vector<std::string> modeNames;
    for (const auto &[name, value] : kModeNames)
        modeNames.push_back(name);
    options->add_option("--mode", changes.mode, "control mode")->check(CLI::IsMember(modeNames));
    const auto bit = CLI::Range(0, 1);
    options->add_option("--external", changes.external, "external mode")->check(bit);
    options->add_option("--dac", changes.dac, "1 = DAC, 0 = PWM")->check(bit);
    options->add_option("--busy-low", changes.busyLow, "1 = busy level LOW, 0 = High")->check(bit);
    options->add_option("--pull-high", changes.pullHigh, "pull-high resistor")->check(bit);
    options->add_option("--background-music", changes.backgroundMusic, "background music")->check(bit);
    options->callback([&] { exitCode = runOptions(projectFile, changes); });

    CLI::App *keyCommand = app.add_subcommand("key", "Set what a key does and which equation it plays");
    keyCommand->add_option("project", projectFile, "the project file")->required()->check(CLI::ExistingFile);
    keyCommand->add_option("key", key, "the key, 1 to 24")->required()->check(CLI::Range(1, kKeyCount));
    keyCommand->add_option("--function", function, "key function code, 0 to 14")
        ->check(CLI::Range(0, kKeyFunctionCount - 1));
    keyCommand->add_option("--equation", keyEquation, "equation, 0 to 219")->check(CLI::Range(0, kEquationCount - 1));
    keyCommand->callback([&] { exitCode = runKey(projectFile, key, function, keyEquation); });

    CLI::App *playlist = app.add_subcommand("playlist", "Append sounds and silences to an equation's playlist");
    playlist->add_option("project", projectFile, "the project file")->required()->check(CLI::ExistingFile);
    playlist->add_option("equation", equation, "the equation, 0 to 219")->required()
        ->check(CLI::Range(0, kEquationCount - 1));
    playlist->add_flag("--clear", clear, "empty the playlist first");
    playlist->add_option("items", items, "library sound names, or silence:MS");
    playlist->callback([&] { exitCode = runPlaylist(projectFile, equation, clear, items); });
}

} // namespace vox::cli
