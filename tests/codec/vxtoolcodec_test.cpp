// vxtool encode / decode, run as a user would.
#include "common/programfolder.h"
#include "common/wavreader.h"
#include "plugins/tonecodec/speechcodec.h"
#include "tests/audio/soundfixtures.h"
#include "tests/codec/codecfixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>


namespace vox {
namespace {

namespace fs = std::filesystem;

// Gives back the result of the run, which the tests compare with exit codes. RunCaptured is used
// where the printed text matters too.
int VxTool(const std::vector<std::string> &arguments)
{
    return test::RunProgram((ProgramFolder() / "vxtool").string(), arguments);
}

TEST(VxToolCodec, EncodesAndDecodesInBothFormats)
{
    test::TemporaryFolder folder;
    // The space in the name checks that the path reaches the tool as one argument.
    const fs::path wav = folder / "hello world.wav";
    test::WritePcmWav(wav, 16000, {test::SpeechLikeSignal(1600, 16000)});
    // encode is given no output name and puts its result beside the input under this one.
    const fs::path rbf = wav.string() + ".rbf";

    // Without options the format is MDM; the second pass asks for APM and writes over the first
    // pass's file, so a stale file would show up as the wrong format.
    for (const auto &[options, format] :
         {std::pair{std::vector<std::string>{}, codec::SpeechFormat::Mdm},
          std::pair{std::vector<std::string>{"--format", "APM"}, codec::SpeechFormat::Apm}}) {
        SCOPED_TRACE(options.size());
        std::vector<std::string> arguments = {"encode", wav.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        ASSERT_EQ(VxTool(arguments), 0);
        codec::DecodedSpeech speech;
        std::string error;
        ASSERT_TRUE(codec::DecodeSpeech(test::ReadBytes(rbf), speech, error)) << error;
        EXPECT_EQ(speech.header.format, format);
        EXPECT_EQ(speech.header.sampleRate, 16000u);

        const fs::path decoded = folder / "decoded.wav";
        ASSERT_EQ(VxTool({"decode", rbf.string(), decoded.string()}), 0);
        WavAudio audio;
        Text readError;
        ASSERT_TRUE(WavReader::Read(decoded, audio, readError)) << readError;
        // Compared with the directly decoded samples and not with the original signal, because
        // encoding loses detail while writing the decoded WAV must not.
        EXPECT_EQ(audio.samples, speech.samples);
    }
    // The side files of the converters are not left in the user's folder.
    EXPECT_FALSE(fs::exists(wav.string() + ".apm"));
    EXPECT_FALSE(fs::exists(rbf.string() + ".apm"));
}

TEST(VxToolCodec, FailsWithExitCodeOne)
{
    test::TemporaryFolder folder;
    test::WriteBytes(folder / "notes.txt", {'h', 'i'});
    // Only the first two bytes of an MPEG audio frame header, with no sound behind them, so
    // encoding fails even when --rate is given.
    test::WriteBytes(folder / "song.mp3", {0xFF, 0xFB});
    // The right magic, but the file ends after 4 of the header's 15 bytes.
    test::WriteBytes(folder / "junk.rbf", {'R', 'K', 'S', 'C'});
    const std::vector<std::vector<std::string>> failing = {
        {"encode", (folder / "missing.wav").string()},
        {"encode", (folder / "notes.txt").string()},
        {"encode", (folder / "song.mp3").string()}, // an MP3 needs --rate
        {"encode", (folder / "song.mp3").string(), "--rate", "8000"},
        {"decode", (folder / "junk.rbf").string(), (folder / "out.wav").string()},
    };
    for (const auto &arguments : failing) {
        SCOPED_TRACE(arguments[1]);
        EXPECT_EQ(VxTool(arguments), 1);
    }
    EXPECT_FALSE(fs::exists(folder / "out.wav"));
    EXPECT_FALSE(fs::exists(folder / "song.mp3.rbf"));
    // Only a nonzero code is asked for, since the argument parser chooses the number.
    EXPECT_NE(VxTool({"encode", "x.wav", "--format", "mp4"}), 0); // bad usage: CLI11's own code
}

// A codec library without the converter writes nothing: encode says so and fails, where it once
// reported "Wrote … (0 bytes)", or the size of an older encoded file, and succeeded.
TEST(VxToolCodec, EncodeFailsWhenTheLibraryHasNoConverter)
{
    test::TemporaryFolder folder;
    const fs::path program = folder / "program";
    fs::create_directory(program);
    // The tool is copied into a folder of its own beside the library without a converter, so that
    // it loads this one and not the real one in the program folder.
    fs::copy_file(ProgramFolder() / "vxtool", program / "vxtool");
    fs::copy_file(fs::path(VOX_NO_EXPORT_LIBRARY_DIR) / "libToneCodec.so", program / "libToneCodec.so");
    const fs::path wav = folder / "a.wav";
    test::WritePcmWav(wav, 8000, {test::SpeechLikeSignal(800, 8000)});
    // An older result under the output name: it must not be taken for a new one, and the failed
    // run must leave it as it is.
    test::WriteBytes(wav.string() + ".rbf", {'o', 'l', 'd'});

    // Unlike VxTool, this takes the program as the first element and keeps standard output and
    // standard error apart, so the test can demand that the message goes to the latter alone.
    const test::ProgramOutcome run = test::RunCaptured({(program / "vxtool").string(), "encode", wav.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "Cannot encode " + wav.string() + ": the codec library libToneCodec.so has no ConvertWAVToMDM\n");
    EXPECT_EQ(test::ReadBytes(wav.string() + ".rbf"), (std::vector<std::uint8_t>{'o', 'l', 'd'}));
}

} // namespace
} // namespace vox
