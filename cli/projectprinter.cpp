/*
 * Renders a project's workspace as readable text or as JSON, without changing it. The text goes
 * section by section through options, keys, library, equations and background music, with codes
 * turned into words and names escaped. The JSON is built from single sounds up to lists and the
 * whole workspace, and keeps the stored values instead of their descriptions. Both leave out
 * equations with an empty playlist.
 */
#include "cli/projectprinter.h"

#include "common/textencoding.h"
#include "editor/project/listrows.h"
#include "editor/project/playlistunits.h"

namespace vox::cli {
namespace {

// A row of the window's lists, its columns two blanks apart; a name with a line break or bytes
// that are not UTF-8 is escaped, so that every row stays one line.
std::string joinRow(const std::vector<Text> &texts)
{
    std::string row;
    // The blanks are added once the row holds some text, so empty leading columns leave no indent,
    // while an empty column further on still gets its two blanks.
    for (const Text &text : texts)
        row += (row.empty() ? "" : "  ") + EscapedText(text.english());
    return row;
}

// An empty text marks a code without a name: 99 then reads "unknown (99)". The text must not be
// null, as its first character is read.
std::string codeWithText(std::int32_t code, const char *text)
{
    return *text ? std::string(text) + " (" + std::to_string(code) + ")" : "unknown (" + std::to_string(code) + ")";
}

// Sound output and busy level are tested against 1 alone, so any other stored value prints as PWM
// or High. The JSON shows the number itself.
void printOptions(const COptions &options, std::ostream &out)
{
    out << "Options\n"
        << "  control mode:       " << codeWithText(options.controlMode, ControlModeText(options.controlMode)) << '\n'
        << "  external mode:      " << options.externalMode << '\n'
        << "  sound output:       " << (options.soundOutput == 1 ? "DAC" : "PWM") << '\n'
        << "  busy level:         " << (options.busyMode == 1 ? "LOW" : "High") << '\n'
        << "  pull high resistor: " << options.pullHighResistor << '\n'
        << "  background music:   " << options.backgroundMusic << '\n'
        << "  external code file: " << (options.externalBinPath.empty() ? "(none)" : EscapedText(options.externalBinPath)) << '\n';
}

void printKeys(const Workspace &workspace, std::ostream &out)
{
    out << "Keys\n";
    // Keys are shown from 1 although the arrays start at 0. Equation numbers are printed as
    // stored, counting from 0, just as the playlist command takes them.
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const std::int32_t function = workspace.keys.keyFunction[k];
        out << "  Key " << (k + 1) << ": " << codeWithText(function, KeyFunctionText(function)) << ", equation "
            << workspace.keyEquations.equationNumber[k] << '\n';
    }
}

void printList(const char *title, const CSoundList &list, std::ostream &out)
{
    out << title << " (" << list.count() << ")\n";
    int row = 0;
    for (const CSound &sound : list)
        out << "  " << joinRow(LibraryRowTexts(sound, row++)) << '\n';
}

void printEquations(const Workspace &workspace, std::ostream &out)
{
    out << "Equations\n";
    for (std::size_t e = 0; e < workspace.equations.size(); ++e) {
        const CSoundList &playlist = workspace.equations[e];
        // The heading keeps the equation's real number, so the numbers shown may have gaps.
        if (playlist.isEmpty())
            continue;
        out << "  " << e << " (" << PlaylistUnits(playlist) << " units)\n";
        int row = 0;
        for (const CSound &entry : playlist)
            out << "    " << joinRow(PlaylistRowTexts(entry, row++)) << '\n';
    }
}

} // namespace

nlohmann::json ProjectPrinter::toJson(const CSound &sound)
{
    return {{"kind", sound.kind},           {"path", sound.path},     {"name", sound.name},
            {"sampleRate", sound.sampleRate}, {"bitsPerSample", sound.bitsPerSample},
            {"stereo", sound.stereo},       {"lengthMs", sound.lengthMs}, {"extraInfo", sound.extraInfo}};
}

nlohmann::json ProjectPrinter::toJson(const CSoundList &list)
{
    // Made an array explicitly, because a default json value is null and an empty list would then
    // print as null instead of [].
    nlohmann::json entries = nlohmann::json::array();
    for (const CSound &sound : list)
        entries.push_back(toJson(sound));
    return entries;
}

nlohmann::json ProjectPrinter::toJson(const Workspace &workspace)
{
    const COptions &options = workspace.options;
    // An explicit object for the same reason: a project without playlists gives {}.
    nlohmann::json equations = nlohmann::json::object();
    for (std::size_t e = 0; e < workspace.equations.size(); ++e) {
        // Keyed by the number as text, so skipped equations do not shift the others. The object
        // sorts its keys as strings, "10" ahead of "2", so readers should look entries up by key
        // and not by position.
        if (!workspace.equations[e].isEmpty())
            equations[std::to_string(e)] = toJson(workspace.equations[e]);
    }
    // The doubled braces around keyFunction and equationNumber matter: a list of name and value
    // pairs becomes an object, while a single pair of braces would give a two-element array. Index
    // 0 in both arrays belongs to key 1.
    return {{"projectFilePath", workspace.projectFilePath},
            {"soundFolderPath", workspace.soundFolderPath},
            {"keys", {{"keyFunction", workspace.keys.keyFunction}}},
            {"keyEquations", {{"equationNumber", workspace.keyEquations.equationNumber}}},
            {"options",
             {{"externalMode", options.externalMode},
              {"controlMode", options.controlMode},
              {"soundOutput", options.soundOutput},
              {"busyMode", options.busyMode},
              {"pullHighResistor", options.pullHighResistor},
              {"backgroundMusic", options.backgroundMusic},
              {"externalBinPath", options.externalBinPath}}},
            {"soundLibrary", toJson(workspace.soundLibrary)},
            {"equations", equations},
            {"backgroundMusicList", toJson(workspace.backgroundMusicList)}};
}

void ProjectPrinter::printText(const Workspace &workspace, std::ostream &out)
{
    out << "Project " << EscapedText(workspace.projectFilePath) << '\n';
    printOptions(workspace.options, out);
    printKeys(workspace, out);
    printList("Library", workspace.soundLibrary, out);
    printEquations(workspace, out);
    printList("Background music", workspace.backgroundMusicList, out);
}

} // namespace vox::cli
