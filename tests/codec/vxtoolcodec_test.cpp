// vxtool encode / decode, run as a user would.
#include "common/programfolder.h"
#include "common/wavreader.h"
#include "plugins/tonecodec/speechcodec.h"
#include "tests/codec/codecfixtures.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/wait.h>

namespace vox {
namespace {

namespace fs = std::filesystem;

int VxTool(const std::string &arguments)
{
    const std::string command = "'" + (ProgramFolder() / "vxtool").string() + "' " + arguments + " >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Quoted(const fs::path &path)
{
    return "'" + path.string() + "'";
}

TEST(VxToolCodec, EncodesAndDecodesInBothFormats)
{
    test::TemporaryFolder folder;
    std::vector<std::uint8_t> data;
    for (std::int16_t s : test::SpeechLikeSignal(1600, 16000)) {
        data.push_back(static_cast<std::uint8_t>(s));
        data.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(s) >> 8));
    }
    const fs::path wav = folder / "hello world.wav";
    test::WriteBytes(wav, test::WavBytes(1, 1, 16000, 16, data));
    const fs::path rbf = wav.string() + ".rbf";

    for (const auto &[option, format] : {std::pair{"", codec::SpeechFormat::Mdm},
                                         std::pair{"--format APM", codec::SpeechFormat::Apm}}) {
        SCOPED_TRACE(option);
        ASSERT_EQ(VxTool("encode " + Quoted(wav) + " " + option), 0);
        codec::DecodedSpeech speech;
        std::string error;
        ASSERT_TRUE(codec::DecodeSpeech(test::ReadBytes(rbf), speech, error)) << error;
        EXPECT_EQ(speech.header.format, format);
        EXPECT_EQ(speech.header.sampleRate, 16000u);

        const fs::path decoded = folder / "decoded.wav";
        ASSERT_EQ(VxTool("decode " + Quoted(rbf) + " " + Quoted(decoded)), 0);
        WavAudio audio;
        ASSERT_TRUE(WavReader::Read(decoded, audio, error)) << error;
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
    test::WriteBytes(folder / "song.mp3", {0xFF, 0xFB});
    test::WriteBytes(folder / "junk.rbf", {'R', 'K', 'S', 'C'});
    for (const std::string &arguments :
         {"encode " + Quoted(folder / "missing.wav"), "encode " + Quoted(folder / "notes.txt"),
          "encode " + Quoted(folder / "song.mp3"), // an MP3 needs --rate
          "decode " + Quoted(folder / "junk.rbf") + " " + Quoted(folder / "out.wav")}) {
        SCOPED_TRACE(arguments);
        EXPECT_EQ(VxTool(arguments), 1);
    }
    EXPECT_FALSE(fs::exists(folder / "out.wav"));
    EXPECT_NE(VxTool("encode x.wav --format mp4"), 0); // bad usage: CLI11's own code
}

} // namespace
} // namespace vox
