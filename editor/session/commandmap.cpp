/*
 * Describes the main window's menus and toolbar as data and decides which commands can be chosen.
 * The menu and toolbar functions return references to static tables built on their first call.
 * Whether a command is enabled depends only on the CommandState passed in: IsCommandEnabled turns
 * a toolbar command into its menu command, tries the tables of greyed commands, then applies the
 * selector, context menu or project rule. IsUndoableChange likewise combines its own list with the
 * mode table and FixedSilenceOf. Commands are only named here; running them is left to the caller.
 */
#include "editor/session/commandmap.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vox {
namespace {

// The shortcut appears twice in an item that has one, after the tab in the text and as the key
// sequence, so both must be changed together.
MenuItem item(CommandId command, Text text, std::string shortcut = {})
{
    return MenuItem{command, std::move(text), std::move(shortcut), {}};
}

// Has neither command nor submenu. The "&Insert" item has no command either, so a missing command
// alone does not mark a separator.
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

// Commands greyed while the library holds no sound: they act on its sounds.
constexpr std::array kCommandsOnLibrarySounds = {
    CommandId::LibraryDelete,     CommandId::LibraryEmpty,       CommandId::LibraryPlay,
    CommandId::LibraryPlayAsEncoded, CommandId::LibraryTrimSilence, CommandId::LibraryLevelLoudness,
};

// Read in both directions, by ModeCommandFor and ControlModeOf, so each command and each mode may
// stand here only once. Mode 5 has no row, so looking it up gives nothing.
constexpr std::array<std::pair<CommandId, int>, 6> kModeCommands = {{
    {CommandId::ModeOneLine, 0},
    {CommandId::ModeThreeLines, 1},
    {CommandId::ModeMp3, 2},
    {CommandId::ModeMatrix3x8, 3},
    {CommandId::ModeParallelPort, 4},
    {CommandId::ModeKey, 6},
}};

// Picks out the context menu commands by number. The ranges stop short of StopPreview (32903) and
// ViewWaveform (32904), which must work without an open context menu. A new context menu command
// needs its number added here, or IsCommandEnabled treats it as an ordinary command and leaves it
// enabled with no project open.
bool isContextCommand(CommandId command)
{
    const int number = static_cast<int>(command);
    return (number >= 32792 && number <= 32797) || number == 32800 || number == 32801 || number == 32810
           || (number >= 32827 && number <= 32832) || (number >= 32900 && number <= 32902)
           || number == 32905 || number == 32906;
}

// N is deduced from the argument, so one search serves tables of different lengths.
template<std::size_t N>
bool contains(const std::array<CommandId, N> &commands, CommandId command)
{
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// Both flags are needed: editing may have been switched on while no project is open, and that must
// not enable the project commands.
bool editingEffective(const CommandState &state)
{
    return state.editingEnabled && state.projectOpen;
}

} // namespace

const std::vector<Menu> &MainMenus()
{
    // Built once and kept for the program's life, so callers may hold the reference. The order of
    // the entries is the order shown.
    static const std::vector<Menu> menus = {
        {VOX_TEXT("CoreTexts", "&File"),
         {item(CommandId::NewProject, VOX_TEXT("CoreTexts", "&New Project\tF2"), "F2"),
          item(CommandId::OpenProject, VOX_TEXT("CoreTexts", "&Open Project\tF3"), "F3"),
          item(CommandId::Save, VOX_TEXT("CoreTexts", "&Save")),
          item(CommandId::SaveAsProject, VOX_TEXT("CoreTexts", "Save &As Project\tCtrl+S"), "Ctrl+S"),
          item(CommandId::CloseProject, VOX_TEXT("CoreTexts", "&Close Project\tCtrl+C"), "Ctrl+C"),
          separator(),
          item(CommandId::LoadExternalBin, VOX_TEXT("CoreTexts", "&Load External BIN")),
          item(CommandId::ConvertToWav, VOX_TEXT("CoreTexts", "Con&vert MP3/WMA to WAV")),
          separator(),
          item(CommandId::Exit, VOX_TEXT("CoreTexts", "E&xit\tCtrl+E"), "Ctrl+E")}},
        {VOX_TEXT("CoreTexts", "&View"),
         {item(CommandId::ViewToolbar, VOX_TEXT("CoreTexts", "&Toolbar")), item(CommandId::ViewStatusbar, VOX_TEXT("CoreTexts", "&Statusbar")),
          item(CommandId::ViewWaveform, VOX_TEXT("CoreTexts", "&Waveform"))}},
        {VOX_TEXT("CoreTexts", "&Mode"),
         {item(CommandId::ModeMp3, VOX_TEXT("CoreTexts", "&MP3")), 
          //: The Mode menu's item for the key control mode
          item(CommandId::ModeKey, VOX_TEXT("CoreTexts", "&Key")), item(CommandId::ModeOneLine, VOX_TEXT("CoreTexts", "&One Line")),
          item(CommandId::ModeThreeLines, VOX_TEXT("CoreTexts", "&Three Lines")), item(CommandId::ModeParallelPort, VOX_TEXT("CoreTexts", "&Parallel Port")),
          item(CommandId::ModeMatrix3x8, VOX_TEXT("CoreTexts", "Matri&x 3x8"))}},
        {VOX_TEXT("CoreTexts", "&Operation"),
         {item(CommandId::Compile, VOX_TEXT("CoreTexts", "&Compile (Save BIN)\tF4"), "F4"), item(CommandId::Options, VOX_TEXT("CoreTexts", "&Options")),
          item(CommandId::KeySetup, VOX_TEXT("CoreTexts", "&Key Setup")), item(CommandId::EquationSetup, VOX_TEXT("CoreTexts", "&Equation Setup"))}},
        {VOX_TEXT("CoreTexts", "&Tool"), {item(CommandId::DownloadData, VOX_TEXT("CoreTexts", "&Download Data\tF5"), "F5")}},
        {VOX_TEXT("CoreTexts", "&Language"), {item(CommandId::Chinese, VOX_TEXT("CoreTexts", "&Chinese")), item(CommandId::English, VOX_TEXT("CoreTexts", "&English"))}},
        {VOX_TEXT("CoreTexts", "&Help"), {item(CommandId::About, VOX_TEXT("CoreTexts", "&About")), item(CommandId::HelpContent, VOX_TEXT("CoreTexts", "&Help Content\tF1"), "F1")}},
    };
    return menus;
}

const Menu &LibraryContextMenu()
{
    static const Menu menu = {Text(), {item(CommandId::LibraryLoad, VOX_TEXT("CoreTexts", "&Load")), item(CommandId::LibraryDelete, VOX_TEXT("CoreTexts", "&Delete")),
                                   item(CommandId::LibraryEmpty, VOX_TEXT("CoreTexts", "&Empty")), separator(),
                                   item(CommandId::LibraryPlay, VOX_TEXT("CoreTexts", "&Play")),
                                   item(CommandId::LibraryPlayAsEncoded, VOX_TEXT("CoreTexts", "Play as en&coded")), separator(),
                                   item(CommandId::LibraryTrimSilence, VOX_TEXT("CoreTexts", "&Trim silence")),
                                   item(CommandId::LibraryLevelLoudness, VOX_TEXT("CoreTexts", "Le&vel loudness"))}};
    return menu;
}

const Menu &PlaylistContextMenu()
{
    // The empty command together with a filled submenu makes this the parent of the silence items.
    // Each fixed length has its own command, which FixedSilenceOf turns back into milliseconds.
    MenuItem insert{std::nullopt, VOX_TEXT("CoreTexts", "&Insert"), {},
                    {item(CommandId::PlaylistInsertSound, VOX_TEXT("CoreTexts", "&WAV / MP3 / WMA")), separator(),
                     item(CommandId::PlaylistInsertSilence10ms, VOX_TEXT("CoreTexts", "&10ms")),
                     item(CommandId::PlaylistInsertSilence20ms, VOX_TEXT("CoreTexts", "&20ms")),
                     item(CommandId::PlaylistInsertSilence50ms, VOX_TEXT("CoreTexts", "&50ms")),
                     item(CommandId::PlaylistInsertSilence100ms, VOX_TEXT("CoreTexts", "1&00ms")),
                     item(CommandId::PlaylistInsertSilence200ms, VOX_TEXT("CoreTexts", "200&ms")),
                     item(CommandId::PlaylistInsertSilence300ms, VOX_TEXT("CoreTexts", "&300ms")), separator(),
                     item(CommandId::PlaylistInsertUserSilence, VOX_TEXT("CoreTexts", "&User Defined Silence"))}};
    static const Menu menu = {Text(), {std::move(insert), item(CommandId::PlaylistDelete, VOX_TEXT("CoreTexts", "&Delete")),
                                   item(CommandId::PlaylistEmpty, VOX_TEXT("CoreTexts", "&Empty")), separator(),
                                   item(CommandId::PlaylistPlay, VOX_TEXT("CoreTexts", "&Play")),
                                   item(CommandId::PlaylistPlayAsEncoded, VOX_TEXT("CoreTexts", "Play as en&coded")),
                                   item(CommandId::PlaylistPlayCompiledImage, VOX_TEXT("CoreTexts", "Play co&mpiled image"))}};
    return menu;
}

const std::vector<std::optional<CommandId>> &ToolbarButtons()
{
    // Holds the toolbar's own command numbers, not those of the menu items; MenuCommandOf
    // translates them. An empty entry is a separator.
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
    // Commands that are not toolbar buttons pass through unchanged, so calling this on an already
    // translated command does no harm.
    default: return command;
    }
}

bool IsCommandEnabled(CommandId command, const CommandState &state)
{
    // The tables below list menu commands only. Without this step ToolbarCompile would be found in
    // none of them and stay enabled during a compile.
    command = MenuCommandOf(command);
    // Switching to the other edition ends the program, so that Language item counts as leaving. In
    // the English edition this is Chinese, while English itself stays enabled.
    const bool leaves = command == OtherEditionCommand(state.edition);
    // Exit is in neither test and so stays enabled during a compile.
    if (state.compiling && (leaves || contains(kCommandsChangingProject, command)))
        return false;
    // Only a second conversion and the switch of edition are refused here; a compile may still
    // start while a conversion runs.
    if (state.converting && (leaves || command == CommandId::ConvertToWav))
        return false;
    // This check and the next can only refuse. A command that gets past them must still meet the
    // project rules below, so LibraryLoad in an empty library still needs an open project.
    if (state.readOnly && contains(kCommandsEditingProject, command))
        return false;
    if (state.libraryEmpty && contains(kCommandsOnLibrarySounds, command))
        return false;
    // Stepping through the equations follows the selectors, which stay enabled during a compile,
    // unlike the context menus.
    if (command == CommandId::NextEquation || command == CommandId::PreviousEquation)
        return AreSelectorsEnabled(state);
    // Must come before the last line: context menu commands are not in kProjectCommands, so they
    // would come out enabled there with no project open.
    if (isContextCommand(command))
        return AreContextMenusAllowed(state);
    // Commands outside the table are enabled whatever the project state: with none open, Save
    // gives true and Compile gives false.
    return !contains(kProjectCommands, command) || editingEffective(state);
}

bool AreListEditsAllowed(const CommandState &state)
{
    return !state.readOnly;
}

bool AreContextMenusAllowed(const CommandState &state)
{
    // Asks more than AreSelectorsEnabled: during a compile the lists' menus are closed off while
    // the user can still move between equations.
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
    // Returns the first row with this mode; 6 gives ModeKey, while 5 or a number out of range
    // falls through to nullopt.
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
    // Also how IsUndoableChange learns that a command is not a Mode item.
    return std::nullopt;
}

std::optional<CommandId> CharacterShortcut(const std::string &typed)
{
    // Compares the whole text, so "W", "ww" and an empty string run nothing.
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
    case CommandId::LoadExternalBin:
    case CommandId::PlaylistInsertSound:
    case CommandId::PlaylistInsertUserSilence:
    case CommandId::PlaylistDelete:
    case CommandId::PlaylistEmpty:
    case CommandId::Options:
    case CommandId::KeySetup:
    case CommandId::EquationSetup: return true;
    // Tests whether each lookup found something, not the number it found. ModeOneLine has mode 0
    // and still counts as a change.
    default: return ControlModeOf(command) || FixedSilenceOf(command);
    }
}

std::optional<int> FixedSilenceOf(CommandId command)
{
    // Only the fixed lengths are listed. PlaylistInsertUserSilence gives nullopt because its
    // length is not known from the command, so IsUndoableChange names it separately.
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
    // Applies to the library list alone: the playlist's keys still act when the library is empty.
    // Escape is let through so that a running preview can be stopped.
    if (library && state.libraryEmpty && key != ListKey::Escape)
        return std::nullopt;
    switch (key) {
    case ListKey::Delete:
        // A read-only project blocks Delete in both lists, a compile only in the library. During a
        // compile the playlist's Delete thus gives a command that IsCommandEnabled would refuse,
        // so passing this result through that check would change what the key does.
        if ((library && state.compiling) || state.readOnly)
            return std::nullopt;
        return library ? CommandId::LibraryDelete : CommandId::PlaylistDelete;
    case ListKey::Space:
        // Playing changes nothing in the project, so neither readOnly nor compiling is looked at.
        if (shift)
            return library ? CommandId::LibraryPlayAsEncoded : CommandId::PlaylistPlayAsEncoded;
        return library ? CommandId::LibraryPlay : CommandId::PlaylistPlay;
    case ListKey::Escape: return CommandId::StopPreview;
    }
    // Reached only for a value outside the enumerators, since each case above returns.
    return std::nullopt;
}

} // namespace vox
