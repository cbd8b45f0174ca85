#include "cli/projectprinter.h"

#include <cstdio>

namespace vox::cli {
namespace {

std::string libraryRow(int number, const CSound &sound)
{
    char row[512];
    std::snprintf(row, sizeof row, "%.3d  %s  %d Hz  %d Bit  %s  %d ms", number, sound.name.c_str(), sound.sampleRate,
                  sound.bitsPerSample, sound.stereo == 1 ? "STEREO" : "MONO", sound.lengthMs);
    return row;
}

std::string codeWithText(std::int32_t code, const char *text)
{
    return *text ? std::string(text) + " (" + std::to_string(code) + ")" : "unknown (" + std::to_string(code) + ")";
}

void printOptions(const COptions &options, std::ostream &out)
{
    out << "Options\n"
        << "  control mode:       " << codeWithText(options.controlMode, ControlModeText(options.controlMode)) << '\n'
        << "  external mode:      " << options.externalMode << '\n'
        << "  sound output:       " << (options.soundOutput == 1 ? "DAC" : "PWM") << '\n'
        << "  busy level:         " << (options.busyMode == 1 ? "LOW" : "High") << '\n'
        << "  pull high resistor: " << options.pullHighResistor << '\n'
        << "  background music:   " << options.backgroundMusic << '\n'
        << "  external code file: " << (options.externalBinPath.empty() ? "(none)" : options.externalBinPath) << '\n';
}

void printKeys(const Workspace &workspace, std::ostream &out)
{
    out << "Keys\n";
    for (std::size_t k = 0; k < kKeyCount; ++k) {
        const std::int32_t function = workspace.keys.keyFunction[k];
        out << "  Key " << (k + 1) << ": " << codeWithText(function, KeyFunctionText(function)) << ", equation "
            << workspace.keyEquations.equationNumber[k] << '\n';
    }
}

void printList(const char *title, const CSoundList &list, std::ostream &out)
{
    out << title << " (" << list.count() << ")\n";
    int number = 0;
    for (const CSound &sound : list)
        out << "  " << libraryRow(++number, sound) << '\n';
}

void printEquations(const Workspace &workspace, std::ostream &out)
{
    out << "Equations\n";
    for (std::size_t e = 0; e < workspace.equations.size(); ++e) {
        const CSoundList &playlist = workspace.equations[e];
        if (playlist.isEmpty())
            continue;
        out << "  " << e << ":";
        const char *separator = " ";
        for (const CSound &entry : playlist) {
            out << separator << ProjectPrinter::describeEntry(entry);
            separator = ", ";
        }
        out << '\n';
    }
}

} // namespace

std::string ProjectPrinter::describeEntry(const CSound &entry)
{
    return entry.isSound() ? entry.name : "silence " + std::to_string(entry.lengthMs) + " ms";
}

nlohmann::json ProjectPrinter::toJson(const CSound &sound)
{
    return {{"kind", sound.kind},           {"path", sound.path},     {"name", sound.name},
            {"sampleRate", sound.sampleRate}, {"bitsPerSample", sound.bitsPerSample},
            {"stereo", sound.stereo},       {"lengthMs", sound.lengthMs}, {"extraInfo", sound.extraInfo}};
}

nlohmann::json ProjectPrinter::toJson(const CSoundList &list)
{
    nlohmann::json entries = nlohmann::json::array();
    for (const CSound &sound : list)
        entries.push_back(toJson(sound));
    return entries;
}

nlohmann::json ProjectPrinter::toJson(const Workspace &workspace)
{
    const COptions &options = workspace.options;
    nlohmann::json equations = nlohmann::json::object();
    for (std::size_t e = 0; e < workspace.equations.size(); ++e) {
        if (!workspace.equations[e].isEmpty())
            equations[std::to_string(e)] = toJson(workspace.equations[e]);
    }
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
    out << "Project " << workspace.projectFilePath << '\n';
    printOptions(workspace.options, out);
    printKeys(workspace, out);
    printList("Library", workspace.soundLibrary, out);
    printEquations(workspace, out);
    printList("Background music", workspace.backgroundMusicList, out);
}

} // namespace vox::cli
