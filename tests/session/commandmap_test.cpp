/*
 * Pins down which commands are enabled in a given CommandState, together with the tables around
 * them: menu texts, underlined letters, shortcuts, list keys and control modes. States are written
 * by position as project open, editing on, compiling, converting, edition, read-only and library
 * empty, with trailing values left out, so moving a field in CommandState changes what these tests
 * ask. Whole-menu checks gather the commands from MainMenus and compare complete sets, so a new
 * menu command reaches them without being listed. Context menu commands are asked for one by one.
 */
#include "editor/session/commandmap.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>

namespace vox {
namespace {

// Takes the direct items of each main menu. Separators carry no command, and commands inside a
// submenu are not gathered.
std::set<CommandId> menuCommands()
{
    std::set<CommandId> commands;
    for (const Menu &menu : MainMenus())
        for (const MenuItem &item : menu.items)
            if (item.command)
                commands.insert(*item.command);
    return commands;
}

// Returns the complete set for the main menus, so that a comparison catches a command wrongly
// enabled as well as one wrongly greyed.
std::set<CommandId> enabledIn(const CommandState &state)
{
    std::set<CommandId> enabled;
    for (CommandId command : menuCommands())
        if (IsCommandEnabled(command, state))
            enabled.insert(command);
    return enabled;
}

// The exact set of menu commands enabled with no project open, or with one open and editing off.
// The name does not stretch to a running compile, which greys NewProject, OpenProject and Chinese,
// nor to a conversion, which greys Chinese. A new menu command that needs no project has to be
// added here.
const std::set<CommandId> kNeverGreyed = {
    CommandId::NewProject, CommandId::OpenProject, CommandId::Save,    CommandId::Exit,
    CommandId::ViewToolbar, CommandId::ViewStatusbar, CommandId::ViewWaveform, CommandId::DownloadData, CommandId::Chinese,
    CommandId::English,    CommandId::About,       CommandId::HelpContent,
};

TEST(CommandMap, WithNoProjectOnlyTheCommandsThatNeedNoneAreEnabled)
{
    EXPECT_EQ(enabledIn({false, false, false}), kNeverGreyed);
    // Asking for editing without a project open changes nothing.
    EXPECT_EQ(enabledIn({false, true, false}), kNeverGreyed);
    // Context menus and selectors need an open project as well as the editing flag; the flag alone
    // gives neither.
    EXPECT_FALSE(AreContextMenusAllowed({false, true, false}));
    EXPECT_FALSE(AreSelectorsEnabled({false, true, false}));
}

TEST(CommandMap, WithAProjectOpenEveryCommandIsEnabled)
{
    // The right side is gathered from the menus themselves, so a new item that stays greyed in
    // this plain state fails here without any list being updated.
    EXPECT_EQ(enabledIn({true, true, false}), menuCommands());
    EXPECT_TRUE(AreContextMenusAllowed({true, true, false}));
    EXPECT_TRUE(AreSelectorsEnabled({true, true, false}));
    // Editing switched off (a playlist preview) greys the project commands again.
    EXPECT_EQ(enabledIn({true, false, false}), kNeverGreyed);
}

TEST(CommandMap, WhileCompilingWhatChangesTheProjectOrEndsTheProgramIsGreyed)
{
    // Editing is on, so what is greyed here comes from the compile. Unlike the full sets above,
    // the two lists name only some commands; one that is in neither is not checked in this state.
    const std::set<CommandId> enabled = enabledIn({true, true, true});
    for (CommandId greyed : {CommandId::NewProject, CommandId::OpenProject, CommandId::CloseProject,
                             CommandId::LoadExternalBin, CommandId::Compile, CommandId::Options, CommandId::KeySetup,
                             CommandId::EquationSetup, CommandId::ModeKey, CommandId::Chinese})
        EXPECT_FALSE(enabled.count(greyed)) << static_cast<int>(greyed);
    for (CommandId open : {CommandId::Save, CommandId::SaveAsProject, CommandId::ConvertToWav, CommandId::Exit,
                           CommandId::DownloadData, CommandId::HelpContent, CommandId::ViewStatusbar})
        EXPECT_TRUE(enabled.count(open)) << static_cast<int>(open);
    EXPECT_FALSE(AreContextMenusAllowed({true, true, true}));
    // LibraryLoad is asked for directly because enabledIn looks only at the main menus. The next
    // call differs in the compiling flag alone, which ties the greying to the compile.
    EXPECT_FALSE(IsCommandEnabled(CommandId::LibraryLoad, {true, true, true}));
    EXPECT_TRUE(IsCommandEnabled(CommandId::LibraryLoad, {true, true, false}));
}

TEST(CommandMap, AReadOnlyProjectGreysWhatWouldChangeItAndKeepsViewingPlayingAndLeaving)
{
    // Read-only is the sixth value, so converting and the edition have to be written out to reach
    // it. Editing stays on, which separates this state from a playlist preview.
    const CommandState readOnly{true, true, false, false, Edition::English, true};
    const std::set<CommandId> enabled = enabledIn(readOnly);
    for (CommandId greyed : {CommandId::LoadExternalBin, CommandId::Options, CommandId::KeySetup,
                             CommandId::EquationSetup, CommandId::ModeKey, CommandId::ModeMp3, CommandId::ModeOneLine,
                             CommandId::ModeThreeLines, CommandId::ModeParallelPort, CommandId::ModeMatrix3x8})
        EXPECT_FALSE(enabled.count(greyed)) << static_cast<int>(greyed);
    for (CommandId open : {CommandId::Save, CommandId::SaveAsProject, CommandId::CloseProject, CommandId::Compile,
                           CommandId::ConvertToWav, CommandId::NewProject, CommandId::Exit})
        EXPECT_TRUE(enabled.count(open)) << static_cast<int>(open);
    for (CommandId item : {CommandId::LibraryLoad, CommandId::LibraryDelete, CommandId::LibraryEmpty,
                           CommandId::PlaylistInsertSound, CommandId::PlaylistInsertSilence300ms,
                           CommandId::PlaylistInsertUserSilence, CommandId::PlaylistDelete, CommandId::PlaylistEmpty,
                           CommandId::LibraryTrimSilence, CommandId::LibraryLevelLoudness})
        EXPECT_FALSE(IsCommandEnabled(item, readOnly)) << static_cast<int>(item);
    for (CommandId item : {CommandId::LibraryPlay, CommandId::PlaylistPlay, CommandId::PlaylistPlayCompiledImage})
        EXPECT_TRUE(IsCommandEnabled(item, readOnly)) << static_cast<int>(item);
    // Selectors stay usable in a read-only project while list edits do not, so neither answer can
    // stand in for the other.
    EXPECT_TRUE(AreSelectorsEnabled(readOnly));
    EXPECT_FALSE(AreListEditsAllowed(readOnly));
    EXPECT_TRUE(AreListEditsAllowed({true, true, false}));
}

TEST(CommandMap, WhileConvertingOnlyAnotherConversionAndChineseAreGreyed)
{
    // Starting from the full set and taking two commands away also checks that the rest,
    // NewProject and Exit among them, stay enabled during a conversion.
    std::set<CommandId> expected = menuCommands();
    expected.erase(CommandId::ConvertToWav);
    expected.erase(CommandId::Chinese);
    EXPECT_EQ(enabledIn({true, true, false, true}), expected);
}

TEST(CommandMap, ToolbarButtonsFollowTheirMenuItems)
{
    // Toolbar buttons have command ids of their own. Their state has to agree with that of the
    // menu command MenuCommandOf gives for them, such as DownloadData for ToolbarDownloadData.
    EXPECT_FALSE(IsCommandEnabled(CommandId::ToolbarCompile, {false, false, false}));
    EXPECT_FALSE(IsCommandEnabled(CommandId::ToolbarOptions, {false, false, false}));
    EXPECT_TRUE(IsCommandEnabled(CommandId::ToolbarNewProject, {false, false, false}));
    EXPECT_TRUE(IsCommandEnabled(CommandId::ToolbarHelp, {false, false, false}));
    EXPECT_EQ(MenuCommandOf(CommandId::ToolbarDownloadData), CommandId::DownloadData);
}

TEST(CommandMap, ModeItemsAndControlModesMapBothWays)
{
    // The mode numbers skip 5, so a row's place is not its mode: ModeKey is the sixth row, index
    // 5, but stands for mode 6.
    const std::pair<CommandId, int> modes[] = {{CommandId::ModeOneLine, 0},   {CommandId::ModeThreeLines, 1},
                                               {CommandId::ModeMp3, 2},       {CommandId::ModeMatrix3x8, 3},
                                               {CommandId::ModeParallelPort, 4}, {CommandId::ModeKey, 6}};
    for (const auto &[command, mode] : modes) {
        EXPECT_EQ(ModeCommandFor(mode), command);
        EXPECT_EQ(ControlModeOf(command), mode);
    }
    EXPECT_FALSE(ModeCommandFor(5)); // Extended has no item
    EXPECT_FALSE(ModeCommandFor(-1));
    EXPECT_FALSE(ControlModeOf(CommandId::Compile));
}

// w and s step through the equations; no letter leaves the program (c and e would switch the
// edition, saving and restarting it, whenever one was typed in the window).
TEST(CommandMap, OnlyPlainLowerCaseWAndSAreCharacterShortcuts)
{
    EXPECT_EQ(CharacterShortcut("w"), CommandId::NextEquation);
    EXPECT_EQ(CharacterShortcut("s"), CommandId::PreviousEquation);
    // The whole text has to match, case included, so "W", the empty text and "cc" all give no
    // command.
    for (const char *other : {"c", "e", "C", "W", "S", "E", "x", "", "cc"})
        EXPECT_FALSE(CharacterShortcut(other)) << other;
}

// The underlined letter of an item ("&" before it; "&&" is a plain "&"), lower case; 0 for none.
char MnemonicOf(const std::string &text)
{
    // Stepping on by two passes over "&&" as a pair, so its second half is not taken for a marker.
    // In "Save && E&xit" the "&" at 5 is followed by another, the search resumes at 7, finds the
    // one at 9 and returns 'x'. A lone "&" at the end of the text has no letter and ends the loop.
    for (std::size_t at = text.find('&'); at != std::string::npos && at + 1 < text.size(); at = text.find('&', at + 2))
        if (text[at + 1] != '&')
            return static_cast<char>(std::tolower(static_cast<unsigned char>(text[at + 1])));
    return 0;
}

// Checks one menu, then calls itself for each submenu with a fresh map, because a letter has to be
// unique only among the items of one menu. The title grows on the way, as in "the playlist's
// context menu > &Insert", so a failure tells which level it came from.
void ExpectUniqueMnemonics(const std::string &menuTitle, const std::vector<MenuItem> &items)
{
    std::map<char, std::string> taken;
    for (const MenuItem &item : items) {
        if (!item.command && item.submenu.empty())
            continue; // a separator
        const std::string text = item.text.english();
        const char letter = MnemonicOf(text);
        EXPECT_NE(letter, 0) << menuTitle << ": " << text << " has no underlined letter";
        // A missing letter comes back as 0 and has been reported just above. Leaving it out here
        // keeps two such items from also being reported as a clash.
        if (letter && taken.count(letter))
            ADD_FAILURE() << menuTitle << ": " << text << " and " << taken[letter] << " both underline " << letter;
        taken[letter] = text;
        if (!item.submenu.empty())
            ExpectUniqueMnemonics(menuTitle + " > " + text, item.submenu);
    }
}

TEST(CommandMap, EveryItemHasAnUnderlinedLetterOfItsOwnInItsMenu)
{
    std::vector<MenuItem> bar;
    for (const Menu &menu : MainMenus()) {
        ExpectUniqueMnemonics(menu.title.english(), menu.items);
        // Wraps each menu as an item with no command but with its items as the submenu, which
        // keeps it from being skipped as a separator. The titles are thus compared with each
        // other, and the recursion goes through the menus a second time under the bar's title.
        bar.push_back(MenuItem{std::nullopt, menu.title, {}, menu.items});
    }
    ExpectUniqueMnemonics("the menu bar", bar);
    ExpectUniqueMnemonics("the library's context menu", LibraryContextMenu().items);
    ExpectUniqueMnemonics("the playlist's context menu", PlaylistContextMenu().items);
}

// With nothing in the library, nothing in it can be deleted, emptied, played, trimmed or levelled;
// Load stays, and so do the playlist's commands. Delete and Space in the library do nothing.
TEST(CommandMap, AnEmptyLibraryGreysTheCommandsOnItsSounds)
{
    CommandState empty{true, true, false, false, Edition::English, false, true};
    const struct
    {
        CommandId command;
        bool enabledWhenEmpty;
    } cases[] = {
        {CommandId::LibraryLoad, true},          {CommandId::LibraryDelete, false},
        {CommandId::LibraryEmpty, false},        {CommandId::LibraryPlay, false},
        {CommandId::LibraryPlayAsEncoded, false}, {CommandId::LibraryTrimSilence, false},
        {CommandId::LibraryLevelLoudness, false}, {CommandId::PlaylistInsertSilence10ms, true},
        {CommandId::PlaylistPlay, true},          {CommandId::Compile, true},
    };
    // A copy in which only the library flag differs, so where the two answers differ, the empty
    // library is the cause.
    CommandState filled = empty;
    filled.libraryEmpty = false;
    for (const auto &c : cases) {
        EXPECT_EQ(IsCommandEnabled(c.command, empty), c.enabledWhenEmpty) << static_cast<int>(c.command);
        EXPECT_TRUE(IsCommandEnabled(c.command, filled)) << static_cast<int>(c.command);
    }
    // The flag concerns the library alone: in the same state the playlist's Delete and Space still
    // give a command.
    for (const ListKey key : {ListKey::Delete, ListKey::Space}) {
        EXPECT_FALSE(ListKeyCommand(ListKind::Library, key, false, empty)) << static_cast<int>(key);
        EXPECT_TRUE(ListKeyCommand(ListKind::Library, key, false, filled)) << static_cast<int>(key);
        EXPECT_TRUE(ListKeyCommand(ListKind::Playlist, key, false, empty)) << static_cast<int>(key);
    }
    // Escape stops a preview and does not depend on the library holding a sound.
    EXPECT_EQ(ListKeyCommand(ListKind::Library, ListKey::Escape, false, empty), CommandId::StopPreview);
}

TEST(CommandMap, MenuTextsCarryTheirShortcutsAfterATab)
{
    std::set<std::string> texts;
    for (const Menu &menu : MainMenus())
        for (const MenuItem &item : menu.items)
            if (!item.shortcut.empty())
                texts.insert(item.text.english());
    // Only items with a shortcut are compared, and a set drops their order. An item given a
    // shortcut but no text after a tab would fail here, as would one whose wording changes.
    EXPECT_EQ(texts, (std::set<std::string>{"&New Project\tF2", "&Open Project\tF3", "Save &As Project\tCtrl+S",
                                            "&Close Project\tCtrl+C", "E&xit\tCtrl+E", "&Compile (Save BIN)\tF4",
                                            "&Download Data\tF5", "&Help Content\tF1"}));
}

// An item with neither a command nor a submenu is a separator. It becomes "-" so that its place in
// the menu is compared too.
std::vector<std::string> itemTexts(const std::vector<MenuItem> &items)
{
    std::vector<std::string> texts;
    for (const MenuItem &item : items)
        texts.push_back(item.command || !item.submenu.empty() ? item.text.english() : "-");
    return texts;
}

TEST(CommandMap, ContextMenusListTheirItemsAndFollowTheContextMenuFlag)
{
    EXPECT_EQ(itemTexts(LibraryContextMenu().items),
              (std::vector<std::string>{"&Load", "&Delete", "&Empty", "-", "&Play", "Play as en&coded", "-",
                                        "&Trim silence", "Le&vel loudness"}));
    const std::vector<MenuItem> &playlist = PlaylistContextMenu().items;
    EXPECT_EQ(itemTexts(playlist), (std::vector<std::string>{"&Insert", "&Delete", "&Empty", "-", "&Play",
                                                             "Play as en&coded", "Play co&mpiled image"}));
    // Index 0 relies on Insert being the first playlist item, as the list just above expects.
    EXPECT_EQ(itemTexts(playlist[0].submenu),
              (std::vector<std::string>{"&WAV / MP3 / WMA", "-", "&10ms", "&20ms", "&50ms", "1&00ms", "200&ms", "&300ms",
                                        "-", "&User Defined Silence"}));

    std::vector<int> silences;
    for (const MenuItem &item : playlist[0].submenu) {
        // FixedSilenceOf gives the milliseconds of the six fixed lengths and nothing for the sound
        // file item or the user defined silence, so those two add no number.
        if (item.command && FixedSilenceOf(*item.command))
            silences.push_back(*FixedSilenceOf(*item.command));
        if (item.command) {
            EXPECT_FALSE(IsCommandEnabled(*item.command, {false, false, false})) << item.text;
        }
    }
    EXPECT_EQ(silences, (std::vector<int>{10, 20, 50, 100, 200, 300}));
    for (CommandId added : {CommandId::LibraryPlayAsEncoded, CommandId::PlaylistPlayAsEncoded,
                            CommandId::PlaylistPlayCompiledImage}) {
        // A project is open in both states, so turning editing off is by itself enough to grey
        // these three commands.
        EXPECT_FALSE(IsCommandEnabled(added, {true, false, false})) << static_cast<int>(added);
        EXPECT_TRUE(IsCommandEnabled(added, {true, true, false})) << static_cast<int>(added);
    }
}

TEST(CommandMap, ListKeysActWhateverTheContextMenuFlag)
{
    struct Case
    {
        ListKind list;
        ListKey key;
        // With Space it selects playing as encoded. With Escape it makes no difference:
        // StopPreview is expected either way.
        bool shift;
        CommandState state;
        // Empty when the key does nothing in that state.
        std::optional<CommandId> command;
    };
    // AreContextMenusAllowed needs a project, but ListKeyCommand does not: in this state the keys
    // still give their commands. In these tests only a read-only project, a compile or an empty
    // library takes a key's command away.
    const CommandState none{false, false, false};
    const CommandState compiling{true, true, true};
    const CommandState readOnly{true, true, false, false, Edition::English, true};
    const Case cases[] = {
        // A read-only project loses nothing to Delete; it still plays.
        {ListKind::Library, ListKey::Delete, false, readOnly, std::nullopt},
        {ListKind::Playlist, ListKey::Delete, false, readOnly, std::nullopt},
        {ListKind::Playlist, ListKey::Space, false, readOnly, CommandId::PlaylistPlay},
        {ListKind::Library, ListKey::Delete, false, none, CommandId::LibraryDelete},
        {ListKind::Library, ListKey::Space, false, none, CommandId::LibraryPlay},
        {ListKind::Library, ListKey::Space, true, none, CommandId::LibraryPlayAsEncoded},
        {ListKind::Library, ListKey::Escape, false, none, CommandId::StopPreview},
        {ListKind::Playlist, ListKey::Delete, false, none, CommandId::PlaylistDelete},
        {ListKind::Playlist, ListKey::Space, false, none, CommandId::PlaylistPlay},
        {ListKind::Playlist, ListKey::Space, true, none, CommandId::PlaylistPlayAsEncoded},
        {ListKind::Playlist, ListKey::Escape, true, none, CommandId::StopPreview},
        // A compile reads the library's files: their Delete waits; the playlist's does not.
        {ListKind::Library, ListKey::Delete, false, compiling, std::nullopt},
        {ListKind::Playlist, ListKey::Delete, false, compiling, CommandId::PlaylistDelete},
        {ListKind::Library, ListKey::Space, false, compiling, CommandId::LibraryPlay},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ListKeyCommand(c.list, c.key, c.shift, c.state), c.command)
            << static_cast<int>(c.list) << " " << static_cast<int>(c.key) << " " << c.shift;
}

} // namespace
} // namespace vox
