#pragma once

#include "common/text.h"

#include "editor/session/edition.h"

#include <optional>
#include <string>
#include <vector>

namespace vox {

// The commands of the main window. The numbers are the window's own command numbers, so menu
// items, toolbar buttons and shortcuts that do the same thing may carry different ones.
enum class CommandId {
    NewProject = 57600,
    OpenProject = 57601,
    Save = 57603,
    SaveAsProject = 32811,
    CloseProject = 32816,
    LoadExternalBin = 32809,
    ConvertToWav = 32814,
    Exit = 32815,
    ViewToolbar = 59392,
    ViewStatusbar = 32774,
    ModeMp3 = 32834,
    ModeKey = 32775,
    ModeOneLine = 32778,
    ModeThreeLines = 32779,
    ModeParallelPort = 32812,
    ModeMatrix3x8 = 32813,
    Compile = 32780,
    Options = 32781,
    KeySetup = 32802,
    EquationSetup = 32803,
    DownloadData = 32782,
    Chinese = 32835,
    English = 32836,
    About = 32783,
    HelpContent = 32784,
    NextEquation = 1004,
    PreviousEquation = 1005,
    // Context menu of the sound library list
    LibraryLoad = 32810,
    LibraryDelete = 32792,
    LibraryEmpty = 32793,
    LibraryPlay = 32794,
    // Context menu of the playlist
    PlaylistInsertSound = 32800,
    PlaylistInsertUserSilence = 32801,
    PlaylistInsertSilence10ms = 32827,
    PlaylistInsertSilence20ms = 32828,
    PlaylistInsertSilence50ms = 32829,
    PlaylistInsertSilence100ms = 32830,
    PlaylistInsertSilence200ms = 32831,
    PlaylistInsertSilence300ms = 32832,
    PlaylistDelete = 32795,
    PlaylistEmpty = 32796,
    PlaylistPlay = 32797,
    // Our own additions to the context menus, and the stop that only the Escape key gives
    LibraryPlayAsEncoded = 32900,
    PlaylistPlayAsEncoded = 32901,
    PlaylistPlayCompiledImage = 32902,
    StopPreview = 32903,
    // The sound tools: the waveform panel and the library's trim and level
    ViewWaveform = 32904,
    LibraryTrimSilence = 32905,
    LibraryLevelLoudness = 32906,
    // 32907 stays free: a trim or a level is undone by Edit › Undo like any other change.
    // Toolbar buttons
    ToolbarNewProject = 32785,
    ToolbarOpenProject = 32786,
    ToolbarCompile = 32787,
    ToolbarOptions = 32788,
    ToolbarDownloadData = 32789,
    ToolbarHelp = 32791,
};

// One item of a menu: its command and its text as stored ("&" before the underlined letter, the
// shortcut after a tab), or a separator.
struct MenuItem
{
    std::optional<CommandId> command; // none for a separator
    Text text;
    std::string shortcut; // the key sequence the item answers to, in "Ctrl+S" form; "" for none
    std::vector<MenuItem> submenu; // the items of a submenu ("&Insert"); the item has no command
};

struct Menu
{
    Text title;
    std::vector<MenuItem> items;
};

// The menu bar, left to right.
const std::vector<Menu> &MainMenus();

// The context menus of the sound library list and of the playlist.
const Menu &LibraryContextMenu();
const Menu &PlaylistContextMenu();

// The toolbar, left to right; a separator has no command.
const std::vector<std::optional<CommandId>> &ToolbarButtons();

// The command a toolbar button runs (its menu item's command); other commands map to themselves.
CommandId MenuCommandOf(CommandId command);

// What decides whether a command can be chosen.
struct CommandState
{
    bool projectOpen = false;
    bool editingEnabled = false; // as SetEditingEnabled last asked
    bool compiling = false;      // a compile runs on its worker
    bool converting = false;     // a conversion to WAV runs on its worker
    Edition edition = Edition::English;
    bool readOnly = false; // the open project cannot be written: it is shown, not changed
    bool libraryEmpty = false; // the sound library holds no sound: nothing to delete, play or edit
};

// Whether the command's menu item, toolbar button and shortcut are enabled. With no project
// open (or editing switched off) every project command is greyed; while a compile runs every
// command that changes the project or ends the program is greyed too, and while a conversion
// runs another one cannot start. The Language item of the other edition ends the program too.
// A read-only project greys every command that would change it. An empty library greys the
// library commands that act on its sounds (Delete, Empty, Play, Trim, Level); Load stays.
bool IsCommandEnabled(CommandId command, const CommandState &state);

// Whether a double click or a drag may change the lists: not in a read-only project.
bool AreListEditsAllowed(const CommandState &state);

// Whether the two lists' context menus open with their items enabled, and whether the
// equation and flash selectors and the "+" and "-" buttons are enabled.
bool AreContextMenusAllowed(const CommandState &state);
bool AreSelectorsEnabled(const CommandState &state);

// The Mode menu: which command sets which control mode. Extended (5) has no item.
std::optional<CommandId> ModeCommandFor(int controlMode);
std::optional<int> ControlModeOf(CommandId command);

// The Language item that switches to the other edition ("&Chinese" in the English edition,
// "&English" in the Chinese one); the item of the running edition does nothing.
CommandId OtherEditionCommand(Edition running);

// The command a plain lower-case character typed in the main window runs, if any: w and s step
// through the equations. No letter switches the edition: a letter typed where the window has the
// focus would otherwise save the project and restart the program (the Language menu does it).
std::optional<CommandId> CharacterShortcut(const std::string &typed);

// Whether a command may change the project, so that Edit › Undo can take the change back: the
// library's Load, Delete and Empty, the playlist's commands, the Mode items and the Options, Key
// Setup and Equation Setup dialogs.
bool IsUndoableChange(CommandId command);

// The length in ms of the silence a fixed-silence item of the playlist's "&Insert" menu inserts.
std::optional<int> FixedSilenceOf(CommandId command);

// The main window's two lists and the keys they act on when the key is released.
enum class ListKind { Library, Playlist };
enum class ListKey { Delete, Space, Escape };

// The command a key released in one of the lists runs: Delete deletes, Space plays (with Shift:
// as encoded), Escape stops the preview. The keys act whether or not the context menus are
// allowed; only a library Delete waits while a compile runs, since the compile reads the files.
// In an empty library Delete and Space do nothing.
std::optional<CommandId> ListKeyCommand(ListKind list, ListKey key, bool shift, const CommandState &state);

} // namespace vox
