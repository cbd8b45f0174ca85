/*
 * Runs the add, probe and convert subcommands. The first and last drive the editor's own commands
 * with answers queued in a port where a window would show dialogs: add works on an exclusively
 * opened project and saves what arrived, convert needs no project. Probe asks no questions; it
 * reads a file's properties and tries the library's conditions on it. RegisterAudioCommands binds
 * the options to static variables, and the callbacks store the exit code while the command line is
 * parsed.
 */
#include "cli/commands.h"
#include "cli/existingfile.h"
#include "cli/consoleport.h"
#include "cli/jsonoutput.h"
#include "cli/projectsession.h"
#include "common/pathtext.h"
#include "common/wavreader.h"
#include "media/audiofileinfo.h"
#include "editor/audio/convertcommand.h"
#include "editor/audio/loadsoundscommand.h"
#include "editor/audio/samplingrates.h"
#include "editor/audio/soundentry.h"

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <iostream>

namespace vox::cli {
namespace {

// Compares the library's count before and after the load, so that only new entries are listed:
// with 5 sounds before and 7 after, entries 5 and 6 are printed. Returns 0 only when the load
// succeeded and the save, if one was due, did too.
int runAdd(const std::string &projectFile, const std::vector<std::string> &files)
{
    ProjectSession session;
    if (!session.open(projectFile, LockMode::Exclusive))
        return 1;
    const int before = session.workspace().soundLibrary.count();
    // Must be queued before the load runs, because the command gets its files by asking this port.
    session.port().openAnswers.push_back(FileChoice::chosen(files));
    bool allLoaded = false;
    session.change(
        {},
        [&] {
            LoadSoundsCommand load(session.workspace(), session.port());
            load.setArrivalNote(session.editor().arrivalNote());
            allLoaded = load.Run();
        },
        true);

    const CSoundList &library = session.workspace().soundLibrary;
    for (int i = before; i < library.count(); ++i) {
        const CSound &sound = *library.entryAt(i);
        std::cout << "Loaded " << sound.name << ": " << sound.sampleRate << " Hz, " << sound.bitsPerSample << " Bit, "
                  << (sound.stereo ? "STEREO" : "MONO") << ", " << sound.lengthMs << " ms\n";
    }
    // Files loaded before a refusal stay loaded, so they are saved too.
    if (library.count() > before && !session.save())
        return 1;
    return allLoaded ? 0 : 1;
}

// Why the sound library would refuse the file, or "" when it would take it.
std::string libraryRefusal(const std::string &path, const AudioFileInfo &info)
{
    // The first check that fails gives the reason, so a file with a wrong extension is told only
    // that, even if its rate is wrong as well.
    const std::string name = Utf8FromPath(PathFromUtf8(path).filename());
    if (!HasLibraryExtension(name))
        return "the extension is not \"wav\" (convert the file first)";
    // The library takes only what the chip-format encoder can read.
    Text unreadable;
    if (!WavReader::Check(PathFromUtf8(path), unreadable))
        return "the encoder cannot read " + unreadable.english();
    if (!IsStandardRateValue(info.sampleRate))
        return std::to_string(static_cast<long long>(info.sampleRate))
               + " Hz is not a standard rate (4000 to 22000 Hz in steps of 2000; convert the file first)";
    return {};
}

// Keeps whole numbers free of a fraction in the JSON: 8000.0 becomes 8000, while 11025.5 stays as
// it is. The value must fit into a long long, since the cast is undefined beyond its range.
nlohmann::json wholeOrFraction(double value)
{
    if (value == static_cast<double>(static_cast<long long>(value)))
        return static_cast<long long>(value);
    return value;
}

// A file the library would refuse is still a successful probe: the refusal is part of the output
// and the exit code is 0. Only a file whose properties cannot be read gives 1.
int runProbe(const std::string &path, bool json)
{
    AudioFileInfo info;
    Text error;
    if (!AudioFileInfo::Read(PathFromUtf8(path), info, error)) {
        std::cerr << "vxtool: " << error << '\n';
        return 1;
    }
    const std::string refusal = libraryRefusal(path, info);
    if (json) {
        nlohmann::json out = {{"path", path},
                              {"sampleRate", wholeOrFraction(info.sampleRate)},
                              {"bitsPerSample", info.bitsPerSample},
                              {"channels", info.channels},
                              {"stereo", info.channels == 1 ? 0 : 1},
                              {"lengthMs", info.lengthMs},
                              {"bitRate", info.bitRate},
                              {"accepted", refusal.empty()}};
        // The key exists only for a refused file, so a reader of the JSON has to look at
        // "accepted" first.
        if (!refusal.empty())
            out["reason"] = refusal;
        PrintJson(out, std::cout);
        return 0;
    }
    std::cout << "File:            " << path << '\n'
              << "Sampling rate:   " << info.sampleRate << " Hz\n"
              << "Bits per sample: " << info.bitsPerSample << '\n'
              << "Channels:        " << info.channels << (info.channels == 1 ? " (MONO)" : " (STEREO)") << '\n'
              << "Length:          " << info.lengthMs << " ms\n"
              << "Bit rate:        " << info.bitRate << " bit/s\n"
              << "Sound library:   " << (refusal.empty() ? "accepted" : "refused: " + refusal) << '\n';
    return 0;
}

// Each queue holds a single answer, so a second question for a file would be answered as
// cancelled; the rate answer does not run out.
int runConvert(const std::string &input, const std::string &output, int rate)
{
    ConsolePort port;
    port.openAnswers.push_back(FileChoice::chosen({input}));
    port.rateAnswer = rate;
    port.saveAnswers.push_back(output);
    return ConvertCommand(port).Run() ? 0 : 1;
}

} // namespace

void RegisterAudioCommands(CLI::App &app, int &exitCode)
{
    // Static because CLI11 keeps references to the option variables and fills them during parsing,
    // after this function has returned.
    static std::string projectFile, input, output;
    static std::vector<std::string> files;
    static bool json = false;
    static int rate = 0;

    CLI::App *add = app.add_subcommand("add", "Load WAV files into a project's sound library, as its Load command does");
    add->add_option("project", projectFile, "the project file")->required()->check(ExistingFile());
    add->add_option("files", files, "the WAV files to load, in order")->required();
    // exitCode refers to the caller's variable, which must therefore live until parsing is over.
    add->callback([&] { exitCode = runAdd(projectFile, files); });

    CLI::App *probe = app.add_subcommand("probe", "Show a sound file's properties and whether the library takes it");
    probe->add_option("file", input, "the sound file")->required();
    probe->add_flag("--json", json, "print JSON");
    probe->callback([&] { exitCode = runProbe(input, json); });

    CLI::App *convert = app.add_subcommand("convert", "Convert a WAV, MP3 or WMA file to a one-channel 16-bit WAV file");
    convert->add_option("input", input, "the sound file to convert")->required();
    convert->add_option("output", output, "the WAV file to write")->required();
    // IsMember takes the rates as a vector; a rate outside it is refused during parsing, so
    // runConvert gets only listed ones.
    const std::vector<int> rates(kStandardRates.begin(), kStandardRates.end());
    convert->add_option("--rate", rate, "the sampling rate in Hz: 4000 to 22000 in steps of 2000")
        ->required()
        ->check(CLI::IsMember(rates));
    convert->callback([&] { exitCode = runConvert(input, output, rate); });
}

} // namespace vox::cli
