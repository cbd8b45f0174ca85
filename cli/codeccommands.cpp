// vxtool encode / decode: the speech codec on the command line.
#include "cli/commands.h"
#include "cli/consoleport.h"

#include "common/pathtext.h"
#include "common/programfolder.h"
#include "common/tonecodeclibrary.h"
#include "common/wavreader.h"
#include "editor/audio/encodesound.h"
#include "editor/audio/tonecodecencoder.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>

namespace vox::cli {

namespace {

// A rate of 0 means that none was given. The user cannot type 0, because the check on --rate
// starts at 1.
struct EncodeOptions
{
    std::string file;
    std::string format = "mdm";
    int rate = 0;
};

// Returns the extension with its dot, so "Talk.WAV" gives ".wav", and an empty text for a name
// without one.
std::string LowerExtension(const std::string &path)
{
    std::string extension = Utf8FromPath(PathFromUtf8(path).extension());
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which plain char can give for bytes beyond ASCII.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return extension;
}

using Outcome = ToneCodecLibrary::Outcome;

// Reports a failed load itself, with the library's path and the reason, so callers just return 1.
bool LoadCodec(ToneCodecLibrary &codec)
{
    if (codec.load())
        return true;
    std::cerr << "Cannot load " << Utf8FromPath(codec.path()) << ": " << codec.errorString() << '\n';
    return false;
}

// Tells what the converter wrote; a file that is not there after a "success" is a failure.
int ReportWritten(const std::string &path)
{
    // With an error_code, file_size does not throw; a missing file ends up in the branch below.
    std::error_code error;
    const auto size = std::filesystem::file_size(PathFromUtf8(path), error);
    if (error) {
        std::cerr << "Cannot read " << path << ": " << error.message() << '\n';
        return 1;
    }
    std::cout << "Wrote " << path << " (" << size << " bytes)\n";
    return 0;
}

// MDM at the file's own rate: the very binding the compiler uses.
int EncodeLikeCompiler(const std::string &file)
{
    ConsolePort port;
    ToneCodecEncoder encoder;
    const EncodeResult result = encoder.encode(file);
    // The returned text is the path of the encoded file and is used only once the status is known
    // to be Ok.
    const std::string output = ReportEncodeResult(port, file, result);
    // The compiler counts a library without the converter as done; here nothing was encoded.
    if (result.status != EncodeResult::Status::Ok) {
        // The reason may be empty, in which case the colon is left out too.
        std::cerr << "Cannot encode " << file << (result.reason.empty() ? "" : ": " + result.reason.english()) << '\n';
        return 1;
    }
    return ReportWritten(output);
}

// APM, or another rate, or MP3: the pack writer's converters.
int EncodeWithResample(const EncodeOptions &options, bool mp3)
{
    // An MP3 has to come with a rate, since only a WAV file's own rate is looked up below.
    int rate = options.rate;
    if (rate == 0 && mp3) {
        std::cerr << "An MP3 file needs --rate.\n";
        return 1;
    }
    if (rate == 0) {
        // Reached only for a WAV file in apm format without --rate, because Encode sends the mdm
        // case to EncodeLikeCompiler. Of the audio read, just the sampling rate is used.
        WavAudio audio;
        Text error;
        if (!WavReader::Read(PathFromUtf8(options.file), audio, error)) {
            std::cerr << error << '\n';
            return 1;
        }
        rate = audio.sampleRate;
    }
    ToneCodecLibrary codec(ProgramFolder());
    if (!LoadCodec(codec))
        return 1;
    const bool apm = options.format == "apm";
    const auto source = mp3 ? ToneCodecLibrary::Source::Mp3 : ToneCodecLibrary::Source::Wav;
    const auto format = apm ? ToneCodecLibrary::Format::Apm : ToneCodecLibrary::Format::Mdm;
    // Both names are added to the full file name, not put in place of its extension: "hello.wav"
    // gives "hello.wav.rbf", with "hello.wav.mdm" or "hello.wav.apm" as the intermediate file.
    const std::string output = options.file + ".rbf";
    const std::string intermediate = options.file + (apm ? ".apm" : ".mdm");
    const Outcome outcome = codec.convertWithResample(source, format, options.file, intermediate, output, rate);
    // Missing means that the library lacks the converter for this source and format, so the
    // message names it. Failed is a conversion that went wrong, with the reason in lastError.
    if (outcome == Outcome::Missing) {
        std::cerr << "The codec library has no " << ToneCodecLibrary::ResampleConverterName(source, format) << ".\n";
        return 1;
    }
    if (outcome == Outcome::Failed) {
        std::cerr << "Cannot encode " << options.file << ": " << codec.lastError() << '\n';
        return 1;
    }
    return ReportWritten(output);
}

// Chooses the encoder. Only a WAV file in mdm format without --rate takes the compiler's way;
// giving --rate leads to EncodeWithResample even if it equals the file's own rate. An MP3 file
// without a rate passes here and is refused there.
int Encode(const EncodeOptions &options)
{
    const std::string extension = LowerExtension(options.file);
    if (extension != ".wav" && extension != ".mp3") {
        std::cerr << "Cannot encode " << options.file << ": only WAV and MP3 files can be encoded.\n";
        return 1;
    }
    if (options.format == "mdm" && options.rate == 0 && extension == ".wav")
        return EncodeLikeCompiler(options.file);
    return EncodeWithResample(options, extension == ".mp3");
}

// Leaves the judgement of the input to the codec, whatever its extension. Success also requires
// that ReportWritten finds the WAV file afterwards.
int Decode(const std::string &encoded, const std::string &wav)
{
    ToneCodecLibrary codec(ProgramFolder());
    if (!LoadCodec(codec))
        return 1;
    const Outcome outcome = codec.decodeToWav(encoded, wav);
    if (outcome == Outcome::Missing) {
        std::cerr << "The codec library has no decoder.\n";
        return 1;
    }
    if (outcome == Outcome::Failed) {
        std::cerr << "Cannot decode " << encoded << ": " << codec.lastError() << '\n';
        return 1;
    }
    return ReportWritten(wav);
}

} // namespace

void RegisterCodecCommands(CLI::App &app, int &exitCode)
{
    // Shared with the callback, because parsing fills the options after this function has
    // returned.
    auto options = std::make_shared<EncodeOptions>();
    CLI::App *encode = app.add_subcommand(
        "encode", "Encode a WAV or MP3 file into the chip's speech format: writes the file + .rbf beside it");
    encode->add_option("file", options->file, "the sound file")->required();
    // The transform replaces what was typed by the listed spelling, so "APM" arrives as "apm" and
    // the exact comparisons in Encode and EncodeWithResample hold.
    encode->add_option("--format", options->format, "mdm (default) or apm")
        ->transform(CLI::IsMember({"mdm", "apm"}, CLI::ignore_case));
    encode->add_option("--rate", options->rate, "resample to this rate in Hz (default: the file's own)")
        ->check(CLI::Range(1, 384000));
    encode->callback([options, &exitCode] { exitCode = Encode(*options); });

    // The first text is the encoded sound, the second the WAV file to write.
    auto paths = std::make_shared<std::pair<std::string, std::string>>();
    CLI::App *decode = app.add_subcommand("decode", "Decode an encoded sound (.rbf) into a WAV file");
    decode->add_option("file", paths->first, "the encoded sound")->required();
    decode->add_option("output", paths->second, "the WAV file to write")->required();
    decode->callback([paths, &exitCode] { exitCode = Decode(paths->first, paths->second); });
}

} // namespace vox::cli
