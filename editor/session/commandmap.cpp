#include "editor/session/commandmap.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vox {
namespace {

MenuItem item(CommandId command, std::string text, std::string shortcut = {})
{
    return MenuItem{command, std::move(text), std::move(shortcut), {}};
}

MenuItem separator()
{
    return MenuItem{};
}

// Commands greyed while no project is open. The View items, New, Open, Save, Exit, Download
// Data, the Language items, About and Help never are.
constexpr std::array kProjectCommands = {
    CommandId::Compile,         CommandId::Options,       CommandId::KeySetup,     CommandId::EquationSetup,
    CommandId::ModeKey,         CommandId::ModeMp3,       CommandId::ModeOneLine,  CommandId::ModeThreeLines,
    CommandId::ModeParallelPort, CommandId::ModeMatrix3x8, CommandId::LoadExternalBin, CommandId::ConvertToWav,
    CommandId::SaveAsProject,   CommandId::CloseProject,
};

// Commands greyed while a compile runs: they change the project, or end the program, which must
// wait for the compile. Exit and closing the window wait instead of being greyed.
constexpr std::array kCommandsChangingProject = {
    CommandId::NewProject, CommandId::OpenProject, CommandId::CloseProject, CommandId::LoadExternalBin,
    CommandId::Compile,    CommandId::Options,     CommandId::KeySetup,     CommandId::EquationSetup,
    CommandId::ModeKey,    CommandId::ModeMp3,     CommandId::ModeOneLine,  CommandId::ModeThreeLines,
    CommandId::ModeParallelPort, CommandId::ModeMatrix3x8,
};

// Commands greyed in a read-only project: everything that would change it. Viewing, playing,
// compiling, Save As and leaving stay.
constexpr std::array kCommandsEditingProject = {
    CommandId::LoadExternalBin,   CommandId::Options,           CommandId::KeySetup,
    CommandId::EquationSetup,     CommandId::ModeKey,           CommandId::ModeMp3,
    CommandId::ModeOneLine,       CommandId::ModeThreeLines,    CommandId::ModeParallelPort,
    CommandId::ModeMatrix3x8,     CommandId::LibraryLoad,       CommandId::LibraryDelete,
    CommandId::LibraryEmpty,      CommandId::PlaylistInsertSound, CommandId::PlaylistInsertUserSilence,
    CommandId::PlaylistInsertSilence10ms, CommandId::PlaylistInsertSilence20ms, CommandId::PlaylistInsertSilence50ms,
    CommandId::PlaylistInsertSilence100ms, CommandId::PlaylistInsertSilence200ms,
    CommandId::PlaylistInsertSilence300ms, CommandId::PlaylistDelete, CommandId::PlaylistEmpty,
    CommandId::LibraryTrimSilence, CommandId::LibraryLevelLoudness,
};

constexpr std::array<std::pair<CommandId, int>, 6> kModeCommands = {{
    {CommandId::ModeOneLine, 0},
    {CommandId::ModeThreeLines, 1},
    {CommandId::ModeMp3, 2},
    {CommandId::ModeMatrix3x8, 3},
    {CommandId::ModeParallelPort, 4},
    {CommandId::ModeKey, 6},
}};

bool isContextCommand(CommandId command)
{
    const int number = static_cast<int>(command);
    return (number >= 32792 && number <= 32797) || number == 32800 || number == 32801 || number == 32810
           || (number >= 32827 && number <= 32832) || (number >= 32900 && number <= 32902)
           || number == 32905 || number == 32906;
}

template<std::size_t N>
bool contains(const std::array<CommandId, N> &commands, CommandId command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

bool editingEffective(const CommandState &state)
{
    return state.editingEnabled && state.projectOpen;
}

} // namespace

const std::vector<Menu> &MainMenus()
{
    static const std::vector<Menu> menus = {
        {"&File",
         {item(CommandId::NewProject, "&New Project\tF2", "F2"),
          item(CommandId::OpenProject, "&Open Project\tF3", "F3"),
          item(CommandId::Save, "&Save"),
          item(CommandId::SaveAsProject, "Save &As Project\tCtrl+S", "Ctrl+S"),
          item(CommandId::CloseProject, "&Close Project\tCtrl+C", "Ctrl+C"),
          separator(),
          item(CommandId::LoadExternalBin, "&Load External BIN"),
          item(CommandId::ConvertToWav, "&Convert MP3/WMA to WAV"),
          separator(),
          item(CommandId::Exit, "E&xit\tCtrl+E", "Ctrl+E")}},
        {"&View",
         {item(CommandId::ViewToolbar, "&Toolbar"), item(CommandId::ViewStatusbar, "&Statusbar"),
          item(CommandId::ViewWaveform, "&Waveform")}},
        {"&Mode",
         {item(CommandId::ModeMp3, "&MP3"), item(CommandId::ModeKey, "Key"), item(CommandId::ModeOneLine, "&One Line"),
          item(CommandId::ModeThreeLines, "&Three Lines"), item(CommandId::ModeParallelPort, "&Parallel Port"),
          item(CommandId::ModeMatrix3x8, "&Matrix 3x8")}},
        {"&Operation",
         {item(CommandId::Compile, "Compile (Save BIN)\tF4", "F4"), item(CommandId::Options, "&Options"),
          item(CommandId::KeySetup, "&Key Setup"), item(CommandId::EquationSetup, "&Equation Setup")}},
        {"&Tool", {item(CommandId::DownloadData, "&Download Data\tF5", "F5")}},
        {"&Language", {item(CommandId::Chinese, "&Chinese"), item(CommandId::English, "&English")}},
        {"&Help", {item(CommandId::About, "&About"), item(CommandId::HelpContent, "Help Content\tF1", "F1")}},
    };
    return menus;
}

const Menu &LibraryContextMenu()
{
    static const Menu menu = {"", {item(CommandId::LibraryLoad, "&Load"), item(CommandId::LibraryDelete, "&Delete"),
                                   item(CommandId::LibraryEmpty, "&Empty"), separator(),
                                   item(CommandId::LibraryPlay, "&Play"),
                                   item(CommandId::LibraryPlayAsEncoded, "Play as encoded"), separator(),
                                   item(CommandId::LibraryTrimSilence, "Trim silence"),
                                   item(CommandId::LibraryLevelLoudness, "Level loudness")}};
    return menu;
}

const Menu &PlaylistContextMenu()
{
    MenuItem insert{std::nullopt, "&Insert", {},
                    {item(CommandId::PlaylistInsertSound, "WAV / MP3 / WMA"), separator(),
                     item(CommandId::PlaylistInsertSilence10ms, "&10ms"),
                     item(CommandId::PlaylistInsertSilence20ms, "&20ms"),
                     item(CommandId::PlaylistInsertSilence50ms, "&50ms"),
                     item(CommandId::PlaylistInsertSilence100ms, "100ms"),
                     item(CommandId::PlaylistInsertSilence200ms, "200ms"),
                     item(CommandId::PlaylistInsertSilence300ms, "300ms"), separator(),
                     item(CommandId::PlaylistInsertUserSilence, "&User Defined Silence")}};
    static const Menu menu = {"", {std::move(insert), item(CommandId::PlaylistDelete, "&Delete"),
                                   item(CommandId::PlaylistEmpty, "&Empty"), separator(),
                                   item(CommandId::PlaylistPlay, "&Play"),
                                   item(CommandId::PlaylistPlayAsEncoded, "Play as encoded"),
                                   item(CommandId::PlaylistPlayCompiledImage, "Play compiled image")}};
    return menu;
}

const std::vector<std::optional<CommandId>> &ToolbarButtons()
{
    static const std::vector<std::optional<CommandId>> buttons = {
        CommandId::ToolbarNewProject, CommandId::ToolbarOpenProject, std::nullopt,
        CommandId::ToolbarCompile,    CommandId::ToolbarOptions,     std::nullopt,
        CommandId::ToolbarDownloadData, std::nullopt,                CommandId::ToolbarHelp,
    };
    return buttons;
}

CommandId MenuCommandOf(CommandId command)
{
    switch (command) {
    case CommandId::ToolbarNewProject: return CommandId::NewProject;
    case CommandId::ToolbarOpenProject: return CommandId::OpenProject;
    case CommandId::ToolbarCompile: return CommandId::Compile;
    case CommandId::ToolbarOptions: return CommandId::Options;
    case CommandId::ToolbarDownloadData: return CommandId::DownloadData;
    case CommandId::ToolbarHelp: return CommandId::HelpContent;
    default: return command;
    }
}

bool IsCommandEnabled(CommandId command, const CommandState &state)
{
    command = MenuCommandOf(command);
    const bool leaves = command == OtherEditionCommand(state.edition);
    if (state.compiling && (leaves || contains(kCommandsChangingProject, command)))
        return false;
    if (state.converting && (leaves || command == CommandId::ConvertToWav))
        return false;
    if (state.readOnly && contains(kCommandsEditingProject, command))
        return false;
    if (command == CommandId::NextEquation || command == CommandId::PreviousEquation)
        return AreSelectorsEnabled(state);
    if (isContextCommand(command))
        return AreContextMenusAllowed(state);
    return !contains(kProjectCommands, command) || editingEffective(state);
}

bool AreListEditsAllowed(const CommandState &state)
{
    return !state.readOnly;
}

bool AreContextMenusAllowed(const CommandState &state)
{
    return editingEffective(state) && !state.compiling;
}

bool AreSelectorsEnabled(const CommandState &state)
{
    return editingEffective(state);
}

CommandId OtherEditionCommand(Edition running)
{
    return running == Edition::Chinese ? CommandId::English : CommandId::Chinese;
}

std::optional<CommandId> ModeCommandFor(int controlMode)
{
    for (const auto &[command, mode] : kModeCommands)
        if (mode == controlMode)
            return command;
    return std::nullopt;
}

std::optional<int> ControlModeOf(CommandId command)
{
    for (const auto &[modeCommand, mode] : kModeCommands)
        if (modeCommand == command)
            return mode;
    return std::nullopt;
}

std::optional<CommandId> CharacterShortcut(const std::string &typed)
{
    if (typed == "c")
        return CommandId::Chinese;
    if (typed == "e")
        return CommandId::English;
    if (typed == "w")
        return CommandId::NextEquation;
    if (typed == "s")
        return CommandId::PreviousEquation;
    return std::nullopt;
}

bool IsUndoableChange(CommandId command)
{
    command = MenuCommandOf(command);
    switch (command) {
    case CommandId::LibraryLoad:
    case CommandId::LibraryDelete:
    case CommandId::LibraryEmpty:
    case CommandId::PlaylistInsertSound:
    case CommandId::PlaylistInsertUserSilence:
    case CommandId::PlaylistDelete:
    case CommandId::PlaylistEmpty:
    case CommandId::Options:
    case CommandId::KeySetup:
    case CommandId::EquationSetup: return true;
    default: return ControlModeOf(command) || FixedSilenceOf(command);
    }
}

std::optional<int> FixedSilenceOf(CommandId command)
{
    switch (command) {
    case CommandId::PlaylistInsertSilence10ms: return 10;
    case CommandId::PlaylistInsertSilence20ms: return 20;
    case CommandId::PlaylistInsertSilence50ms: return 50;
    case CommandId::PlaylistInsertSilence100ms: return 100;
    case CommandId::PlaylistInsertSilence200ms: return 200;
    case CommandId::PlaylistInsertSilence300ms: return 300;
    default: return std::nullopt;
    }
}

std::optional<CommandId> ListKeyCommand(ListKind list, ListKey key, bool shift, const CommandState &state)
{
    const bool library = list == ListKind::Library;
    switch (key) {
    case ListKey::Delete:
        if ((library && state.compiling) || state.readOnly)
            return std::nullopt;
        return library ? CommandId::LibraryDelete : CommandId::PlaylistDelete;
    case ListKey::Space:
        if (shift)
            return library ? CommandId::LibraryPlayAsEncoded : CommandId::PlaylistPlayAsEncoded;
        return library ? CommandId::LibraryPlay : CommandId::PlaylistPlay;
    case ListKey::Escape: return CommandId::StopPreview;
    }
    return std::nullopt;
}

} // namespace vox
