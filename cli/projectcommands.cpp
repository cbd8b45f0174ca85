/*
 * Registers the subcommands that create, show and edit a project from the command line, and
 * carries them out. The parser fills static variables, and a subcommand's callback passes them to
 * its run function, whose result becomes the exit code. The editing functions open a
 * ProjectSession under an exclusive lock, change its Workspace in memory and then save, so an
 * option, key or playlist edit that is refused leaves the project file alone. Removing sounds
 * differs: a sound whose removal reports an error does not stop the others, and the result is
 * saved with a failing exit code. Showing a project takes a shared lock and saves nothing.
 */
#include "cli/commands.h"
#include "cli/existingfile.h"
#include "cli/jsonoutput.h"
#include "cli/projectprinter.h"
#include "cli/projectsession.h"
#include "cli/refusal.h"
#include "cli/soundfigures.h"
#include "common/flashsize.h"
#include "common/pathtext.h"
#include "common/textencoding.h"
#include "editor/image/imagelayout.h"
#include "editor/image/usagemeter.h"
#include "editor/project/librarycommands.h"
#include "editor/project/playlistedits.h"
#include "editor/project/playlistunits.h"
#include "editor/soundtools/librarysoundtools.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <filesystem>
#include <iostream>
#include <map>

namespace vox::cli {
namespace {

// The parser checks --mode against these keys, so the at() lookup in runOptions finds any name
// that passed it. A new mode needs just an entry here to be accepted.
const std::map<std::string, ControlMode> kModeNames = {
    {"one-line", ControlMode::OneLine},         {"three-lines", ControlMode::ThreeLine},
    {"mp3", ControlMode::Mp3},                  {"matrix", ControlMode::Matrix3x8},
    {"parallel", ControlMode::ParallelPort},    {"extended", ControlMode::Extended},
    {"key", ControlMode::KeyMode}};

// The save dialog gives a name without an extension the default one.
std::string withProjectExtension(std::string path)
{
    // The comparison is exact: "demo" becomes "demo.vxproj" and "demo.v2" becomes
    // "demo.v2.vxproj", while "demo.VXPROJ" also gets the extension appended.
    if (PathFromUtf8(path).extension() != ".vxproj")
        path += ".vxproj";
    return path;
}

int runNew(const std::string &projectPath)
{
    ProjectSession session;
    // The queued answer stands where the window would ask for a file name, so it must be in place
    // before NewProject runs.
    session.port().saveAnswers.push_back(withProjectExtension(projectPath));
    if (!session.commands().NewProject())
        return 1;
    std::cout << "Created " << session.workspace().projectFilePath << '\n';
    return 0;
}

int runInfo(const std::string &projectFile, bool json, const std::string &flash)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Shared))
        return 1;
    // The status bar's usage figures, for the flash size the window would have selected.
    session.workspace().flashSizeIndex = kVoxBuilderFlashSelector.indexOf(flash).value_or(1);
    // Has to follow the assignment of the flash size index, which lives in the workspace. That
    // change stays in memory, as this command never saves.
    const UsageFigures usage = UpdateUsageFigures(session.workspace());
    if (json) {
        // The two figures are added beside the workspace's own fields, whose names they must not
        // repeat.
        nlohmann::json info = ProjectPrinter::toJson(session.workspace());
        info["usage"] = {{"flash", flash}, {"soundLength", usage.soundLength.english()}, {"flashUsed", usage.flashUsed.english()}};
        info["soundFigures"] = SoundFiguresJson(session.workspace());
        PrintJson(info, std::cout);
    } else {
        ProjectPrinter::printText(session.workspace(), std::cout);
        std::cout << "Usage (" << flash << " flash)\n  " << usage.soundLength << "\n  " << usage.flashUsed << '\n';
        PrintSoundFigures(session.workspace(), std::cout);
    }
    return 0;
}

// An empty mode or an unset optional means that the option was not given and the stored value
// stays. This keeps "--dac 0", which stores 0, apart from no --dac at all.
struct OptionChanges
{
    std::string mode;
    std::optional<int> external, dac, busyLow, pullHigh, backgroundMusic;
};

int runOptions(const std::string &projectFile, const OptionChanges &changes)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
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
    // Judged after the new mode is in place, so "--mode three-lines --background-music 1" works on
    // a project that was in mp3 mode, while "--mode mp3 --background-music 1" is refused. The
    // changes already made are in memory only and are dropped with the session.
    if (!musicAllowed && changes.backgroundMusic == 1)
        return refuse("background music is only available in the one-line and three-line modes");
    // Clears the setting only when this call names a mode. Changing just the sound output of an
    // mp3 project leaves its stored background music value untouched.
    if (!musicAllowed && !changes.mode.empty())
        options.backgroundMusic = 0;
    return session.save() ? 0 : 1;
}

int runKey(const std::string &projectFile, int key, std::optional<int> function, std::optional<int> equation)
{
    // Checked before the session opens, so a call that changes nothing takes no lock and rewrites
    // no file.
    if (!function && !equation)
        return refuse("say what to change: --function, --equation or both");
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
        return 1;
    // Keys count from 1 and the arrays from 0: key 24 is index 23. The parser's range check is
    // what keeps the index within the arrays.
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
    // The ranges overlap at 1000 and 2000. Above 2550 only whole seconds remain: 2550 and 3000
    // pass, while 2560 and 3500 do not. Zero and negative lengths fail both halves.
    return (ms >= 10 && ms <= 2550 && ms % 10 == 0) || (ms >= 1000 && ms <= 10000 && ms % 1000 == 0);
}

// The whole text must be a number: a leading blank or plus sign, trailing letters and a value too
// large for int all fail. A minus sign is accepted, so callers check the range. "300ms" still
// stores 300 in number before the result turns out false, so the result has to be looked at first.
bool parseNumber(std::string_view text, int &number)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool parseSilence(const std::string &item, int &ms)
{
    const std::string prefix = "silence:";
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. "silence:abc" gives false and is then looked up as a sound name; "silence:5" gives
    // true and is left to isValidSilence.
    return item.rfind(prefix, 0) == 0 && parseNumber(std::string_view(item).substr(prefix.size()), ms);
}

// The entry an item names: a library sound by its name, or silence:MS.
std::optional<CSound> itemEntry(const Workspace &workspace, const std::string &item)
{
    int ms = 0;
    // Silences are tried first, so a library sound that is itself named "silence:300" cannot be
    // reached by that name.
    if (parseSilence(item, ms)) {
        if (!isValidSilence(ms)) {
            refuse("\"" + item + "\": a silence is 10 to 2550 ms in steps of 10, or 1 to 10 whole seconds");
            return std::nullopt;
        }
        return CSound::Silence(ms);
    }
    const int row = LibraryIndexOf(workspace.soundLibrary, item);
    if (row < 0) {
        refuse("\"" + EscapedText(item) + "\" is not a sound of the library (a silence is written silence:MS)");
        return std::nullopt;
    }
    // Returned by value, so the caller gets an entry of its own and not a pointer into the
    // library.
    return *workspace.soundLibrary.entryAt(row);
}

// The playlist's row numbers count from 1, as its "No." column shows them.
bool toRowIndex(const CSoundList &playlist, int number, int &index)
{
    // Written even when the row is refused, so index is usable only after a true result. Row 0
    // becomes -1, and the check relies on entryAt giving null for an index outside the list.
    index = number - 1;
    if (playlist.entryAt(index))
        return true;
    refuse("the playlist has no row " + std::to_string(number) + " (it has " + std::to_string(playlist.count())
           + ")");
    return false;
}

// Empty vectors and unset optionals mean that the step was not asked for. The parser takes exactly
// two words for move and replace, so a vector that is not empty has elements 0 and 1.
struct PlaylistChanges
{
    bool clear = false;
    std::optional<int> at, deleteRow;
    std::vector<int> move;       // FROM TO
    std::vector<std::string> replace; // ROW ITEM
    std::vector<std::string> items;
};

// Inserts the items in order at the insertion point (or the end), with the menu's capacity rules.
bool insertItems(const Workspace &workspace, CSoundList &playlist, std::optional<int> before,
                 const std::vector<std::string> &items)
{
    for (const std::string &item : items) {
        const std::optional<CSound> entry = itemEntry(workspace, item);
        if (!entry)
            return false;
        // Sounds and silences have capacity rules of their own, and the units are counted anew for
        // each item because the one before it has already been inserted. A refusal part way leaves
        // the earlier items in the playlist in memory, and runPlaylist then does not save.
        const auto addition = entry->isSound() ? PlaylistAddition::MenuSound : PlaylistAddition::MenuSilence;
        if (const std::optional<Text> refusal = CapacityRefusal(addition, PlaylistUnits(playlist))) {
            refuse(*refusal);
            return false;
        }
        // The insertion point moves on after each item to keep their order: A and B put in front
        // of row 3 go to indexes 2 and 3. Without the step B would land ahead of A. With no
        // insertion point the items go to the end.
        InsertAtInsertionPoint(playlist, before, *entry);
        if (before)
            ++*before;
    }
    return true;
}

// The steps run in a fixed order, whatever order the options were typed in, and row numbers refer
// to the playlist as the earlier steps left it. With five rows, "--delete 2 --at 4" inserts in
// front of what was row 5. After --clear there is no row left to name, so --delete, --move,
// --replace or --at is then refused.
bool editPlaylist(const Workspace &workspace, CSoundList &playlist, const PlaylistChanges &changes)
{
    int index = 0, target = 0;
    if (changes.clear)
        playlist.removeAll();
    if (changes.deleteRow) {
        if (!toRowIndex(playlist, *changes.deleteRow, index))
            return false;
        playlist.removeAt(index);
    }
    if (!changes.move.empty()) {
        // Both rows are checked before anything moves, so a wrong target does not leave half a
        // move behind.
        if (!toRowIndex(playlist, changes.move[0], index) || !toRowIndex(playlist, changes.move[1], target))
            return false;
        MovePlaylistEntry(playlist, index, target);
    }
    if (!changes.replace.empty()) {
        // Changing an entry in place does not check the capacity, as in the window.
        const std::optional<CSound> entry = itemEntry(workspace, changes.replace[1]);
        int number = 0;
        // The row arrives as text because the option's second word is an item. A number such as -1
        // passes here and is refused by toRowIndex.
        if (!parseNumber(changes.replace[0], number)) {
            refuse("--replace takes a row number and an item");
            return false;
        }
        // A missing entry needs no message here, since itemEntry has already given one.
        if (!entry || !toRowIndex(playlist, number, index))
            return false;
        *playlist.entryAt(index) = *entry;
    }
    // Without --at this stays empty, which insertItems takes as the end. --at must name an
    // existing row, so one past the last is refused.
    std::optional<int> before;
    if (changes.at && !toRowIndex(playlist, *changes.at, index))
        return false;
    if (changes.at)
        before = index;
    return insertItems(workspace, playlist, before, changes.items);
}

int runPlaylist(const std::string &projectFile, int equation, const PlaylistChanges &changes)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
        return 1;
    Workspace &workspace = session.workspace();
    if (!editPlaylist(workspace, workspace.equations[static_cast<std::size_t>(equation)], changes))
        return 1; // nothing is saved: the project file stays as it was
    return session.save() ? 0 : 1;
}

// The library rows that `names` and row `numbers` (counting from 1, as info shows them) name,
// from the last up, so that removing one leaves the others' rows as they were.
std::optional<std::vector<int>> removalRows(const CSoundList &library, const std::vector<std::string> &names,
                                            const std::vector<int> &numbers)
{
    // Names and numbers are all resolved before anything is removed, so one unknown name or row
    // refuses the whole call.
    std::vector<int> rows;
    for (const std::string &name : names) {
        rows.push_back(LibraryIndexOf(library, name));
        if (rows.back() < 0) {
            refuse("\"" + EscapedText(name) + "\" is not a sound of the library");
            return std::nullopt;
        }
    }
    for (const int number : numbers) {
        rows.push_back(number - 1);
        if (!library.entryAt(rows.back())) {
            refuse("the library has no row " + std::to_string(number) + " (it has " + std::to_string(library.count())
                   + ")");
            return std::nullopt;
        }
    }
    // Sorting comes first because unique drops only neighbouring duplicates. If "bell" is row 3
    // and rows 3 and 5 are given too, the indexes 2, 2 and 4 become 4 and 2. Were the second 2
    // left in, it would delete the sound that had moved up into that place.
    std::sort(rows.begin(), rows.end(), std::greater<>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int runRemove(const std::string &projectFile, const std::vector<std::string> &names, const std::vector<int> &numbers)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
        return 1;
    Workspace &workspace = session.workspace();
    const std::optional<std::vector<int>> rows = removalRows(workspace.soundLibrary, names, numbers);
    if (!rows)
        return 1;
    // Collected beforehand, because session.change needs the names and the entries are gone once
    // the removal has run.
    std::vector<std::string> removed;
    for (const int row : *rows)
        removed.push_back(workspace.soundLibrary.entryAt(row)->name);
    int exitCode = 0;
    const bool changed = session.change(removed, [&] {
        for (const int row : *rows) {
            Text error;
            if (!RemoveLibrarySound(workspace, row, error))
                exitCode = refuse(error); // the entry is gone; its copy stayed
        }
    });
    // A sound that reported an error has still lost its library entry, so the project is saved all
    // the same and only the exit code tells of the failure. If the change or the save fails, the
    // result is 1.
    return changed && session.save() ? exitCode : 1;
}

int runEmpty(const std::string &projectFile)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
        return 1;
    // Taken before the library is emptied, for session.change.
    std::vector<std::string> names;
    for (const CSound &sound : session.workspace().soundLibrary)
        names.push_back(sound.name);
    Text error;
    int kept = 0;
    if (!names.empty() && !session.change(names, [&] { kept = EmptyLibrary(session.workspace(), error); }))
        return 1;
    // Reports what stayed but goes on to the save, so that the file matches the library as it now
    // is. The command still ends with 1.
    if (!error.empty())
        refuse(error.english() + "\n" + std::to_string(kept) + " sounds were kept in the library.");
    if (!session.save())
        return 1;
    return error.empty() ? 0 : 1;
}

// The key function codes with their names, for key --help.
std::string KeyFunctionList()
{
    std::string list = "Key functions (--function):";
    // Starts a new line at codes 0, 5 and 10, which puts the codes 0 to 14 on three lines of five.
    for (int code = 0; code < kKeyFunctionCount; ++code)
        list += (code % 5 == 0 ? "\n  " : ", ") + std::to_string(code) + " " + KeyFunctionText(code);
    return list;
}

} // namespace

void RegisterProjectCommands(CLI::App &app, int &exitCode)
{
    // Static because the parser keeps references to these variables and the callbacks run after
    // this function has returned. The subcommands share projectFile. Values are not reset between
    // parses, so this suits one parse per process. The callbacks hold exitCode by reference, and
    // the caller's variable must live until parsing ends.
    static std::string path, projectFile, mode;
    static bool json = false;
    static PlaylistChanges playlistChanges;
    static std::vector<std::string> removeNames;
    static std::vector<int> removeNumbers;
    static OptionChanges changes;
    static int key = 0, equation = 0;
    static std::optional<int> function, keyEquation;

    CLI::App *newCommand = app.add_subcommand("new", "Make a new project: DIR/NAME.vxproj becomes its folder");
    newCommand->add_option("path", path, "the project to make, DIR/NAME.vxproj")->required();
    newCommand->callback([&] { exitCode = runNew(path); });

    CLI::App *info = app.add_subcommand("info", "Show a project's records, library and playlists");
    info->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    info->add_flag("--json", json, "print JSON with the model's field names");
    // Given its value before the option is bound, so that capture_default_str can show it in the
    // help and info without --flash uses it.
    static std::string infoFlash = FactsOf(FlashSize::Mbit32).name;
    info->add_option("--flash", infoFlash, "flash size for the usage figures: " + FlashSizeNameList(" or "))
        ->check(CLI::IsMember(FlashSizeChoices()))
        ->capture_default_str();
    info->callback([&] { exitCode = runInfo(projectFile, json, infoFlash); });

    CLI::App *options = app.add_subcommand("options", "Change the module options of a project");
    options->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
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
    keyCommand->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    keyCommand->add_option("key", key, "the key, 1 to 24")->required()->check(CLI::Range(1, kKeyCount));
    keyCommand->add_option("--function", function, "key function code, 0 to 14")
        ->check(CLI::Range(0, kKeyFunctionCount - 1));
    keyCommand->add_option("--equation", keyEquation, "equation, 0 to 219")->check(CLI::Range(0, kEquationCount - 1));
    keyCommand->footer(KeyFunctionList());
    keyCommand->callback([&] { exitCode = runKey(projectFile, key, function, keyEquation); });

    CLI::App *playlist = app.add_subcommand(
        "playlist", "Edit an equation's playlist: --clear, --delete, --move, --replace, then insert the items");
    playlist->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    playlist->add_option("equation", equation, "the equation, 0 to 219")->required()
        ->check(CLI::Range(0, kEquationCount - 1));
    playlist->add_flag("--clear", playlistChanges.clear, "empty the playlist first");
    playlist->add_option("--delete", playlistChanges.deleteRow, "delete the entry of row N (rows count from 1)")
        ->type_name("N");
    // The fixed count of two also ends the option: in "--move 4 1 bell" the word "bell" goes to
    // the items.
    playlist->add_option("--move", playlistChanges.move,
                         "--move FROM TO: move the entry of row FROM to row TO, as a drag does")
        ->expected(2);
    playlist->add_option("--replace", playlistChanges.replace,
                         "--replace N ITEM: put ITEM in place of the entry of row N")
        ->expected(2);
    playlist->add_option("--at", playlistChanges.at, "insert the items in front of row N (default: at the end)")
        ->type_name("N");
    playlist->add_option("items", playlistChanges.items, "library sound names, or silence:MS");
    playlist->callback([&] { exitCode = runPlaylist(projectFile, equation, playlistChanges); });

    CLI::App *remove = app.add_subcommand("remove", "Delete sounds from the library, their uses and their copies");
    remove->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    CLI::Option *names = remove->add_option("names", removeNames, "library sound names");
    // The parser turns away 0 and negative rows; the upper end depends on the project and is
    // checked in removalRows.
    CLI::Option *numbers =
        remove->add_option("--number", removeNumbers,
                           "the sound of library row N (rows count from 1, as info shows them); may be repeated")
            ->type_name("N")
            ->check(CLI::PositiveNumber);
    // The two option pointers are captured by value, because they are locals of this function and
    // references to them would dangle when the callback runs. Names or numbers alone are enough,
    // so neither option can be marked as required.
    remove->callback([&, names, numbers] {
        if (names->empty() && numbers->empty())
            throw CLI::RequiredError("sound names or --number");
        exitCode = runRemove(projectFile, removeNames, removeNumbers);
    });

    CLI::App *empty = app.add_subcommand("empty", "Empty the library and every playlist, removing the copies");
    empty->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    empty->callback([&] { exitCode = runEmpty(projectFile); });
}

} // namespace vox::cli
