// vxtool play: hear what a compiled image plays, without the module.
#include "cli/commands.h"

#include "common/pathtext.h"
#include "common/soundlength.h"
#include "common/wavstreamwriter.h"
#include "editor/audio/tonecodecdecoder.h"
#include "editor/image/imageplayer.h"
#include "editor/project/records.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

namespace vox::cli {
namespace {

// Filled by the option parser. Exactly one of key, equation and list is given, because the option
// group requires one. An empty output gets as far as Play only together with list, and a rate of 0
// means that --rate was not given.
struct PlayArguments
{
    std::string image;
    std::optional<int> key;
    std::optional<int> equation;
    bool list = false;
    std::string output;
    int rate = 0;
};

std::string Milliseconds(std::int64_t ms)
{
    return std::to_string(ms) + " ms";
}

// A slot's rate is named once when encoded and played rates agree. Otherwise both are shown:
// encodedRate 8000 with slotRate 16000 gives "encoded at 8000 Hz, played at 16000 Hz".
std::string ItemText(const Playback::Item &item)
{
    if (item.kind == Playback::Item::Kind::Silence)
        return "silence " + Milliseconds(item.lengthMs);
    std::string rate = std::to_string(item.slotRate) + " Hz";
    if (item.encodedRate != static_cast<std::uint32_t>(item.slotRate))
        rate = "encoded at " + std::to_string(item.encodedRate) + " Hz, played at " + rate;
    return "slot " + std::to_string(item.slot) + " (" + rate + ", " + Milliseconds(item.lengthInMs()) + ")";
}

// "slot 0 (16000 Hz, 812 ms), silence 300 ms: 1112 ms"
std::string PlaybackText(const Playback &playback)
{
    // Expects at least one item; without any, the text would start with the colon. List checks for
    // that before it calls.
    std::string text;
    for (const Playback::Item &item : playback.items)
        text += (text.empty() ? "" : ", ") + ItemText(item);
    return text + ": " + Milliseconds(playback.lengthInMs());
}

std::string KeyName(const ImageReport::Key &key)
{
    std::string name = "key " + std::to_string(key.key);
    // A function that the report marks as replaced is left out, as is one whose text is empty, so
    // such a key reads just "key 3". KeyFunctionText must return a string, not null, because its
    // first character is read.
    const char *function = key.hasFunction && !key.functionReplaced ? KeyFunctionText(key.function) : "";
    return *function ? name + " (" + function + ")" : name;
}

// "equation 3, 1112 ms"
std::string KeyPlaybackText(const ImagePlayer &player, const ImageReport::Key &key)
{
    // Tested before the player is asked, so that a byte outside 0 to 219 is shown with its value:
    // 255 reads "its equation byte is 255".
    if (key.equation >= kEquationCount)
        return "no equation (its equation byte is " + std::to_string(key.equation) + ")";
    int equation = 0;
    Playback playback;
    Text error;
    if (!player.equationOfKey(key.key, equation, error))
        return error.english();
    // The detailed error is dropped here, because List prints it under the equation's own number
    // further down.
    if (!player.resolve(equation, playback, error))
        return "equation " + std::to_string(equation) + ", which cannot be played";
    return "equation " + std::to_string(equation) + ", " +
           (playback.items.empty() ? "nothing (no entries)" : Milliseconds(playback.lengthInMs()));
}

// Every key of the key table, then every equation with entries or damage. False when an equation
// cannot be played.
bool List(const ImagePlayer &player, std::ostream &out)
{
    const ImageReport &report = player.report();
    bool playable = true;
    out << ControlModeText(report.controlMode.value_or(-1)) << "\nKeys:" << (report.keys.empty() ? " none" : "") << "\n";
    for (const ImageReport::Key &key : report.keys)
        out << "  " << KeyName(key) << ": " << KeyPlaybackText(player, key) << "\n";
    out << "Equations:\n";
    for (int equation = 0; equation < kEquationCount; ++equation) {
        Playback playback;
        Text error;
        // A damaged equation does not end the listing. It is printed with its error and
        // remembered, so that Play returns 1 after the whole list is out. Equations that resolve
        // to no entries are passed over.
        if (!player.resolve(equation, playback, error)) {
            out << "  " << equation << ": " << error << "\n";
            playable = false;
        } else if (!playback.items.empty()) {
            out << "  " << equation << ": " << PlaybackText(playback) << "\n";
        }
    }
    return playable;
}

int Render(const ImagePlayer &player, const PlayArguments &arguments)
{
    // The 0 matters only when a key was given, and then equationOfKey has to supply the number
    // before it is used.
    int equation = arguments.equation.value_or(0);
    Text error;
    if (arguments.key) {
        if (!player.equationOfKey(*arguments.key, equation, error)) {
            std::cerr << "vxtool play: " << error << "\n";
            return 1;
        }
        std::cout << "Key " << *arguments.key << " plays equation " << equation << ".\n";
    }
    // Streamed into the file block by block: a long equation of silences needs no more memory
    // than a short one.
    Playback playback;
    if (!player.resolve(equation, playback, error)) {
        std::cerr << "vxtool play: " << error << "\n";
        return 1;
    }
    // Serves both the WAV header and the length printed at the end, so it has to be the rate that
    // render produces from the same playback and requested rate.
    const int rate = ImagePlayer::OutputRate(playback, arguments.rate);
    WavStreamWriter output(PathFromUtf8(arguments.output), rate);
    // The order is fixed by the short-circuit: nothing is rendered unless the file opened, and
    // commit is reached only when render reported success.
    const bool written = output.open() &&
                         player.render(playback, arguments.rate,
                                       [&output](std::span<const std::int16_t> block, Text &writeError) {
                                           if (output.write(block))
                                               return true;
                                           // Hands the writer's reason to render, which has no
                                           // access to the output file's own error text.
                                           writeError = output.errorString();
                                           return false;
                                       },
                                       error) &&
                         output.commit();
    if (!written) {
        // An empty error means that open or commit failed, and those leave their reason in the
        // writer.
        std::cerr << "vxtool play: " << (error.empty() ? output.errorString() : error) << "\n";
        return 1;
    }
    std::cout << "Wrote " << arguments.output << ": equation " << equation << ", "
              << Milliseconds(SoundLengthMs(output.sampleCount(), rate)) << " at " << rate << " Hz\n";
    return 0;
}

// The output must not replace the image it renders.
bool WouldOverwriteImage(const PlayArguments &arguments)
{
    std::error_code error;
    // Compares the files themselves, not the spelling of the paths, so a link to the image or a
    // relative path to it is caught too. When the output does not exist yet, the call reports
    // false through the error code overload instead of throwing, and the new file is accepted. A
    // list has no output to compare.
    return !arguments.list && std::filesystem::equivalent(PathFromUtf8(arguments.image), PathFromUtf8(arguments.output), error);
}

int Play(const PlayArguments &arguments)
{
    if (WouldOverwriteImage(arguments)) {
        std::cerr << "vxtool play: " << arguments.output << " is the image itself; choose another output file.\n";
        return 1;
    }
    // Declared before the player that is built on it, so it is destroyed after the player.
    const ToneCodecDecoder decoder;
    ImagePlayer player(decoder);
    Text error;
    if (!player.open(PathFromUtf8(arguments.image), error)) {
        std::cerr << "vxtool play: " << arguments.image << ": " << error << "\n";
        return 1;
    }
    if (arguments.list)
        return List(player, std::cout) ? 0 : 1;
    return Render(player, arguments);
}

} // namespace

void RegisterPlayCommands(CLI::App &app, int &exitCode)
{
    // The options write into this object and the callback reads it after this function has
    // returned. The callback's copy of the pointer keeps it alive; exitCode is held by reference
    // and must outlive the parsing.
    auto arguments = std::make_shared<PlayArguments>();
    CLI::App *play = app.add_subcommand("play", "Render what a key or an equation of a flash image plays, as the "
                                                "module would, into a WAV file; or list what every key and equation plays");
    play->add_option("IMAGE", arguments->image, "the flash image (.bin)")->required();
    CLI::Option_group *what = play->add_option_group("what to play");
    what->add_option("--key", arguments->key, "a key, 1 to 24: the equation its key table entry names")
        ->check(CLI::Range(1, kKeyCount));
    what->add_option("--equation", arguments->equation, "an equation, 0 to 219")->check(CLI::Range(0, kEquationCount - 1));
    CLI::Option *list = what->add_flag("--list", arguments->list, "list what every key and equation plays");
    what->require_option(1);
    play->add_option("-o,--output", arguments->output, "the WAV file to write")->excludes(list);
    play->add_option("--rate", arguments->rate, "the output rate in Hz (default: the highest slot rate it plays)")
        ->check(CLI::Range(ImagePlayer::kLowestOutputRate, ImagePlayer::kHighestOutputRate))
        ->excludes(list);
    // The output cannot simply be marked as required, since --list runs without one. Throwing
    // RequiredError from the callback makes its absence a parse error like that of a required
    // option.
    play->callback([arguments, &exitCode] {
        if (!arguments->list && arguments->output.empty())
            throw CLI::RequiredError("--output");
        exitCode = Play(*arguments);
    });
}

} // namespace vox::cli
