/*
 * Implements the compile and inspect commands. The first opens a project under a shared lock, runs
 * CompileCommand on its workspace and prints the image path. The second reads a file, decides
 * whether it is a packed or a flash image, parses it into a report and prints that as text or
 * JSON, so the printers work from the report alone. RegisterImageCommands binds the options to
 * argument records, and the callbacks CLI11 runs during the parse leave their result in exitCode.
 */
#include "cli/commands.h"
#include "cli/existingfile.h"
#include "cli/jsonoutput.h"
#include "cli/packprinter.h"
#include "cli/projectsession.h"

#include "burner/pack/packedimagereader.h"
#include "common/fileread.h"
#include "common/flashsize.h"
#include "common/pathtext.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/image/compilecommand.h"
#include "editor/image/imagelayout.h"
#include "editor/image/imagereader.h"
#include "editor/project/records.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <memory>

#ifdef _WIN32
#include <io.h>
#define isatty _isatty
#else
#include <unistd.h>
#endif

namespace vox::cli {
namespace {

// Pads with zeros to at least the given number of digits and never cuts a value short: 5 gives
// 0x05, and 4096 with six digits gives 0x001000.
std::string Hex(std::uint64_t value, int digits = 2)
{
    char text[32];
    std::snprintf(text, sizeof text, "0x%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

std::string ModeName(const ImageReport &report)
{
    return report.controlMode ? ControlModeText(*report.controlMode) : "unknown mode";
}

std::string FlashName(const std::optional<FlashSize> &size)
{
    return size ? FactsOf(*size).name : "none";
}

// Only slot is read for a sound and only lengthMs for any other kind, so a new kind would be
// printed as silence until it gets a branch here and in EquationsJson.
std::string EntryText(const ImageReport::Entry &entry)
{
    if (entry.kind == ImageReport::Entry::Kind::Sound)
        return "sound " + std::to_string(entry.slot);
    return "silence " + std::to_string(entry.lengthMs) + " ms";
}

// A replaced number is not printed, since header byte 28 or 30 lies over it and the stored value
// is not the key's own. A key without a function gives "  key 4: equation 12".
std::string KeyText(const ImageReport::Key &key)
{
    std::string text = "  key " + std::to_string(key.key) + ":";
    if (key.hasFunction) {
        text += " function " + (key.functionReplaced ? std::string("(under byte 28/30)") : std::to_string(key.function));
        const char *name = KeyFunctionText(key.function);
        if (!key.functionReplaced && *name)
            text += " \"" + std::string(name) + "\"";
        text += ",";
    }
    return text + " equation " + (key.equationReplaced ? std::string("(under byte 28/30)") : std::to_string(key.equation));
}

void PrintHeader(const ImageReport &report, std::ostream &out)
{
    out << "Image length: " << report.fileLength << " bytes (" << Hex(report.fileLength, 6) << "), needs flash "
        << FlashName(report.smallestFlash) << "\n";
    out << "Header: " << ModeName(report) << " (code " << Hex(report.controlModeCode) << "), external mode "
        << (report.externalMode ? "on" : "off") << ", " << (report.dac ? "DAC" : "PWM") << ", busy "
        << (report.busyLow ? "LOW" : "High") << ", pull-high resistor " << (report.pullHighResistor ? "on" : "off") << "\n";
    out << "Byte 28 (equation count): " << int(report.equationCountByte) << "; byte 30 (flash size): "
        << Hex(report.flashSizeCode) << " " << FlashName(report.flashSize) << "\n";
    out << "Keys:" << (report.keys.empty() ? " none" : "") << "\n";
    for (const auto &key : report.keys)
        out << KeyText(key) << "\n";
}

void PrintEquations(const ImageReport &report, std::ostream &out)
{
    out << "Equations with entries: " << report.equations.size() << "\n";
    for (const auto &equation : report.equations) {
        out << "  " << equation.number << " (" << equation.codeBytes << " bytes):";
        // The first entry follows the colon after a space and later ones follow a comma: "3 (12
        // bytes): sound 1, silence 200 ms".
        const char *separator = " ";
        for (const auto &entry : equation.entries) {
            out << separator << EntryText(entry);
            separator = ", ";
        }
        out << "\n";
    }
}

void PrintSlots(const ImageReport &report, std::ostream &out)
{
    out << "Sound slots: " << report.librarySounds << " library sounds, " << (kLibraryCapacity - report.librarySounds)
        << " filler slots\n";
    for (const auto &slot : report.slots) {
        // The list ends at the first filler slot, which relies on fillers coming after the sounds;
        // SlotsJson lists each slot with its filler flag instead.
        if (slot.filler)
            break;
        out << "  slot " << slot.slot << ": " << (slot.sampleRate ? std::to_string(*slot.sampleRate) + " Hz" : "unknown rate")
            << " at " << (slot.address ? Hex(*slot.address, 6) : "no address") << ", "
            << (slot.size ? std::to_string(*slot.size) + " bytes" : "size unknown") << "\n";
    }
    out << "Code block: " << (report.codeBlockBlank ? "blank (0xFF)" : "present") << "; external code window: "
        << (report.externalWindowWritten ? "written" : "empty") << "\n";
}

void PrintText(const ImageReport &report, std::ostream &out)
{
    PrintHeader(report, out);
    PrintEquations(report, out);
    PrintSlots(report, out);
    out << "Problems: " << (report.problems.empty() ? "none" : std::to_string(report.problems.size())) << "\n";
    for (const auto &problem : report.problems)
        out << "  " << problem.text << "\n";
}

// Keeps the member in the JSON object with the value null, so a reader can tell an unknown value
// from a zero and finds the same names in each report.
template<typename T>
nlohmann::json OrNull(const std::optional<T> &value)
{
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json KeysJson(const ImageReport &report)
{
    nlohmann::json keys = nlohmann::json::array();
    for (const auto &key : report.keys) {
        nlohmann::json entry = {{"key", key.key}, {"equation", key.equation}, {"equationReplaced", key.equationReplaced}};
        // The function members are present only for keys that have a function. Unlike the text
        // form, replaced numbers are still given, with a flag telling that they are not the key's
        // own.
        if (key.hasFunction) {
            entry["function"] = key.function;
            entry["functionReplaced"] = key.functionReplaced;
        }
        keys.push_back(entry);
    }
    return keys;
}

nlohmann::json EquationsJson(const ImageReport &report)
{
    nlohmann::json equations = nlohmann::json::array();
    for (const auto &equation : report.equations) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto &entry : equation.entries) {
            // The double braces make an object with one member, such as {"sound": 3}, and not a
            // two-element array.
            if (entry.kind == ImageReport::Entry::Kind::Sound)
                entries.push_back({{"sound", entry.slot}});
            else
                entries.push_back({{"silenceMs", entry.lengthMs}});
        }
        equations.push_back({{"number", equation.number}, {"bytes", equation.codeBytes}, {"entries", entries}});
    }
    return equations;
}

nlohmann::json SlotsJson(const ImageReport &report)
{
    nlohmann::json slots = nlohmann::json::array();
    for (const auto &slot : report.slots) {
        // The two rate bytes are given as text, such as "0x0A 0x1F", so the raw code is there even
        // when the rate is null.
        slots.push_back({{"slot", slot.slot}, {"rate", OrNull(slot.sampleRate)},
                         {"rateCode", Hex(slot.rateBytes[0]) + " " + Hex(slot.rateBytes[1])},
                         {"address", OrNull(slot.address)}, {"size", OrNull(slot.size)}, {"filler", slot.filler}});
    }
    return slots;
}

nlohmann::json ProblemsJson(const ImageReport &report)
{
    nlohmann::json problems = nlohmann::json::array();
    for (const auto &problem : report.problems)
        problems.push_back(problem.text.english());
    return problems;
}

// Raw codes stand beside their decoded names: an unknown control mode or flash size is null, while
// controlModeCode and flashSizeCode still hold the numbers.
nlohmann::json ReportJson(const ImageReport &report)
{
    return {
        {"length", report.fileLength},
        {"flash", report.smallestFlash ? nlohmann::json(FlashName(report.smallestFlash)) : nlohmann::json(nullptr)},
        {"header",
         {{"controlMode", report.controlMode ? nlohmann::json(ModeName(report)) : nlohmann::json(nullptr)},
          {"controlModeCode", report.controlModeCode},
          {"externalMode", report.externalMode},
          {"soundOutput", report.dac ? "DAC" : "PWM"},
          {"busy", report.busyLow ? "LOW" : "High"},
          {"pullHighResistor", report.pullHighResistor},
          {"equationCountByte", report.equationCountByte},
          {"flashSizeCode", report.flashSizeCode},
          {"flashSize", report.flashSize ? nlohmann::json(FlashName(report.flashSize)) : nlohmann::json(nullptr)}}},
        {"keys", KeysJson(report)},
        {"equations", EquationsJson(report)},
        {"librarySounds", report.librarySounds},
        {"slots", SlotsJson(report)},
        {"codeBlockBlank", report.codeBlockBlank},
        {"externalWindowWritten", report.externalWindowWritten},
        {"problems", ProblemsJson(report)},
    };
}

struct InspectArguments
{
    std::string image;
    bool json = false;
};

// A packed image of QuickBurner's pack writer, recognised by its audio table.
int InspectPacked(std::span<const std::uint8_t> bytes, const InspectArguments &arguments)
{
    qb::PackedImageReport report;
    std::string error;
    if (!qb::PackedImageReader::Parse(bytes, report, error)) {
        std::cerr << "vxtool inspect: " << error << "\n";
        return 1;
    }
    if (arguments.json)
        PrintJson(PackedImageJson(report), std::cout);
    else
        PrintPackedImage(report, std::cout);
    // Problems do not stop the report from being printed; they only turn the exit code to 1, the
    // same code as for a file that could not be parsed.
    return report.problems.empty() ? 0 : 1;
}

int Inspect(const InspectArguments &arguments)
{
    std::vector<std::uint8_t> bytes;
    Text error;
    if (!ReadWholeFile(PathFromUtf8(arguments.image), bytes, error)) {
        std::cerr << "vxtool inspect: " << error << "\n";
        return 1;
    }
    // This test has to come before ImageReader: a file it recognises is not passed to the flash
    // image parser.
    if (qb::PackedImageReader::LooksPacked(bytes))
        return InspectPacked(bytes, arguments);
    ImageReport report;
    if (!ImageReader::Parse(bytes, report, error)) {
        std::cerr << "vxtool inspect: " << error << "\n";
        return 1;
    }
    if (arguments.json)
        PrintJson(ReportJson(report), std::cout);
    else
        PrintText(report, std::cout);
    return report.problems.empty() ? 0 : 1;
}

struct CompileArguments
{
    std::string project;
    std::string flash = FactsOf(FlashSize::Mbit32).name; // the window's selection at start-up
    // 0 is outside the 1 to 256 that --jobs accepts, so it stands for an option that was not
    // given.
    int jobs = 0;
};

// "Encoding sounds 12/511" on one line of the terminal; nothing when standard error is a file.
ParallelEncoder::Progress TerminalProgress()
{
    if (!isatty(2))
        return {};
    // Each call returns to the start of the line and overwrites it; the line break comes only when
    // done equals total.
    return [](int done, int total) {
        std::cerr << "\rEncoding sounds " << done << "/" << total << (done == total ? "\n" : "") << std::flush;
    };
}

int Compile(const CompileArguments &arguments)
{
    ProjectSession session;
    // Compiling asks only for a shared lock. When the project cannot be opened, the command ends
    // with 1 before anything is encoded.
    if (!session.open(arguments.project, LockMode::Shared))
        return 1;
    // The check on --flash admits only names from this selector, so the fallback is for a name it
    // does not list.
    session.workspace().flashSizeIndex = kVoxBuilderFlashSelector.indexOf(arguments.flash).value_or(1);
    ToneCodecEncoder encoder;
    CompileSettings settings;
    settings.jobs = arguments.jobs;
    settings.progress = TerminalProgress();
    const CompileResult result = CompileCommand(session.workspace(), session.port(), encoder).Compile(settings);
    // The path goes to standard output only for a complete image, so a script can take a printed
    // path as a finished result.
    if (result.outcome == CompileResult::Outcome::Complete)
        std::cout << result.imagePath << "\n";
    return result.outcome == CompileResult::Outcome::Complete ? 0 : 1;
}

} // namespace

std::vector<std::string> FlashSizeChoices()
{
    return kVoxBuilderFlashSelector.names();
}

void RegisterImageCommands(CLI::App &app, int &exitCode)
{
    // The options refer to fields of this record and are filled in after this function has
    // returned, so the record lives in a shared_ptr that the callback holds. exitCode is captured
    // by reference and must outlive the parse.
    auto compileArguments = std::make_shared<CompileArguments>();
    CLI::App *compile = app.add_subcommand("compile", "Compile a project into its flash image, the project file + .bin "
                                                      "(exit code 1 when the image is not complete)");
    compile->add_option("project", compileArguments->project, "the project file")->required()->check(ExistingFile());
    compile->add_option("--flash", compileArguments->flash, "the selected flash size")
        ->check(CLI::IsMember(FlashSizeChoices()))
        ->capture_default_str();
    compile->add_option("--jobs", compileArguments->jobs, "sounds encoded at once (default: one per core)")
        ->check(CLI::Range(1, 256));
    compile->callback([compileArguments, &exitCode] { exitCode = Compile(*compileArguments); });

    auto inspectArguments = std::make_shared<InspectArguments>();
    CLI::App *inspect = app.add_subcommand("inspect", "Decode a flash image or a packed image and flag anything inconsistent "
                                                      "(exit code 1 when something is)");
    // Existence is not checked during the parse: a missing file is reported by Inspect with exit
    // code 1, not as a usage error.
    inspect->add_option("IMAGE", inspectArguments->image, "the flash image or packed image (.bin)")->required();
    inspect->add_flag("--json", inspectArguments->json, "print the report as JSON");
    inspect->callback([inspectArguments, &exitCode] { exitCode = Inspect(*inspectArguments); });
}

} // namespace vox::cli
