// The image player against images compiled from sounds that are already encoded: the stand-in
// encoder copies each file into the image as it is, so the test knows every slot's samples.
#include "editor/image/compiledequation.h"
#include "editor/image/imageplayer.h"
#include "plugins/tonecodec/speechcodec.h"
#include "tests/audio/soundfixtures.h"
#include "tests/audio/tonemeter.h"
#include "tests/codec/codecfixtures.h"
#include "tests/image/compilefixture.h"
#include "tests/support/programrun.h"
#include "common/programfolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace vox::test {
namespace {

using ::testing::HasSubstr;
using Samples = std::vector<std::int16_t>;
using Kind = Playback::Item::Kind;

class PlayImage : public ::testing::Test
{
protected:
    PlayImage()
    {
        // The fillers hold a real encoded silence: 80 zero samples at 8000 Hz in 68 bytes.
        WriteFile(f.workspace.silenceFilePath, codec::EncodeSpeech(codec::SpeechFormat::Mdm, 8000, Samples(80, 0)));
    }

    // A library sound of `samples` encoded at `encodedRate`, taken into the library at `libraryRate`.
    CSound addSound(const std::string &name, const Samples &samples, int libraryRate, int encodedRate = 0)
    {
        CSound sound = f.addSound(name, 0, libraryRate);
        const auto rate = static_cast<std::uint32_t>(encodedRate ? encodedRate : libraryRate);
        const auto encoded = codec::EncodeSpeech(codec::SpeechFormat::Mdm, rate, samples);
        WriteFile(sound.path, encoded);
        codec::DecodedSpeech speech;
        std::string error;
        EXPECT_TRUE(codec::DecodeSpeech(encoded, speech, error)) << error;
        decoded[name] = speech.samples;
        return sound;
    }

    // Compiles and opens the image, or answers the player's error.
    std::string compileAndOpen()
    {
        f.compile();
        Text error;
        player.open(f.imagePath(), error);
        return error.english();
    }

    Samples render(int equation, int rate = 0)
    {
        MonoPcm pcm;
        Text error;
        EXPECT_TRUE(player.renderEquation(equation, rate, pcm, error)) << error;
        renderedRate = pcm.sampleRate;
        return pcm.samples;
    }

    static void Append(Samples &to, const Samples &samples) { to.insert(to.end(), samples.begin(), samples.end()); }

    CompileFixture f;
    ToneCodecDecoder decoder;
    ImagePlayer player{decoder};
    std::map<std::string, Samples> decoded;
    int renderedRate = 0;
};

TEST_F(PlayImage, RendersAnEquationAsItsDecodedSlotsAndExactSilences)
{
    const CSound a = addSound("a.wav", SpeechLikeSignal(1234, 8000), 8000);
    const CSound b = addSound("b.wav", Noise(8000, 0.3, 0.2), 8000);
    CSound missing = a;
    missing.path += ".gone"; // a playlist sound the library lacks plays the last slot, a filler
    auto &playlist = f.workspace.equations[4];
    for (const CSound &entry : {b, CSound::Silence(300), a, b, CSound::Silence(1500), CSound::Silence(10), missing})
        playlist.addTail(entry);
    ASSERT_EQ(compileAndOpen(), "");

    Playback playback;
    Text error;
    ASSERT_TRUE(player.resolve(4, playback, error)) << error;
    ASSERT_EQ(playback.items.size(), 6u); // adjacent silences read as one
    EXPECT_EQ(playback.items[0].slot, 1);
    EXPECT_EQ(playback.items[4].kind, Kind::Silence);
    EXPECT_EQ(playback.items[4].lengthMs, 1510);
    EXPECT_EQ(playback.items[5].slot, 509);
    EXPECT_EQ(playback.lengthInMs(), 1234 / 8 + 2 * 2400 / 8 + 80 / 8 + 1810); // each sound in whole ms

    Samples expected = decoded["b.wav"];
    expected.resize(expected.size() + 300 * 8, 0);
    Append(expected, decoded["a.wav"]);
    Append(expected, decoded["b.wav"]);
    expected.resize(expected.size() + 1510 * 8 + 80, 0); // the silences, then the filler's 10 ms
    EXPECT_EQ(render(4), expected);
    EXPECT_EQ(renderedRate, 8000); // the highest slot rate it plays
}

TEST_F(PlayImage, ResamplesEachSoundOnceToTheOutputRate)
{
    // 3 kHz, which an 8000 Hz render keeps, and 6 kHz, which it must filter out rather than fold to 2 kHz.
    Samples tone = Tone(16000, 1.0, 3000.0, 0.4);
    const Samples high = Tone(16000, 1.0, 6000.0, 0.4);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(tone[i] + high[i]);
    f.workspace.equations[0].addTail(addSound("tone.wav", tone, 16000));
    f.workspace.equations[0].addTail(addSound("low.wav", SpeechLikeSignal(800, 8000), 8000));
    ASSERT_EQ(compileAndOpen(), "");

    EXPECT_EQ(render(0).size(), 16000u + 1600u);
    EXPECT_EQ(renderedRate, 16000);

    const Samples at8000 = render(0, 8000);
    ASSERT_EQ(at8000.size(), 8000u + 800u);
    const Samples toneAt8000(at8000.begin(), at8000.begin() + 8000);
    EXPECT_NEAR(ToneLevelDb(toneAt8000, 8000, 3000.0), ToneLevelDb(decoded["tone.wav"], 16000, 3000.0), 0.1);
    EXPECT_LT(ToneLevelDb(toneAt8000, 8000, 2000.0), -40.0); // the codec's own noise lies near -57 dB there
    EXPECT_EQ(Samples(at8000.begin() + 8000, at8000.end()), decoded["low.wav"]); // at its own rate: untouched
}

TEST_F(PlayImage, PlaysASlotAtTheRateOfItsDirectoryEntry)
{
    // An 11025 Hz sound gets the 8000 Hz rate code: the module plays its samples at 8000 Hz.
    f.workspace.equations[0].addTail(addSound("odd.wav", SpeechLikeSignal(1000, 11025), 11025));
    ASSERT_EQ(compileAndOpen(), "");
    Playback playback;
    Text error;
    ASSERT_TRUE(player.resolve(0, playback, error)) << error;
    EXPECT_EQ(playback.items[0].slotRate, 8000);
    EXPECT_EQ(playback.items[0].encodedRate, 11025u);
    EXPECT_EQ(render(0), decoded["odd.wav"]);
    EXPECT_EQ(renderedRate, 8000);
}

TEST_F(PlayImage, AKeyPlaysTheEquationOfItsEntryInEachControlModeWithAKeyTable)
{
    struct Case
    {
        ControlMode mode;
        int external;
        int key;
        const char *refusal; // nullptr: the key plays equation 7
    };
    const Case cases[] = {
        {ControlMode::OneLine, 0, 5, nullptr},
        {ControlMode::ThreeLine, 0, 7, nullptr},
        {ControlMode::Mp3, 0, 9, nullptr},
        {ControlMode::Matrix3x8, 0, 24, nullptr},
        {ControlMode::ParallelPort, 0, 1, nullptr},
        {ControlMode::KeyMode, 0, 10, nullptr},
        {ControlMode::KeyMode, 1, 10, nullptr}, // its function byte lies under byte 28; the equation byte stays
        {ControlMode::OneLine, 0, 4, "the key table of One Line Mode has no entry for it"},
        {ControlMode::Mp3, 0, 1, "the key table of MP3 Mode has no entry for it"},
        {ControlMode::Extended, 0, 1, "Extended Mode has no key table"},
    };
    f.workspace.equations[7].addTail(CSound::Silence(20));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.mode)) + " key " + std::to_string(c.key));
        f.workspace.options.controlMode = static_cast<std::int32_t>(c.mode);
        f.workspace.options.externalMode = c.external;
        f.workspace.keyEquations.equationNumber.fill(3);
        f.workspace.keyEquations.equationNumber[static_cast<std::size_t>(c.key - 1)] = 7;
        // External mode without its code file: the image lacks only the window, which playing does not read.
        ASSERT_EQ(compileAndOpen(), "");
        int equation = -1;
        Text error;
        EXPECT_EQ(player.equationOfKey(c.key, equation, error), c.refusal == nullptr) << error;
        if (c.refusal)
            EXPECT_THAT(error.english(), HasSubstr(c.refusal));
        else
            EXPECT_EQ(equation, 7);
    }
}

TEST_F(PlayImage, SaysWhyAKeyOrAnEquationPlaysNothing)
{
    f.workspace.keyEquations.equationNumber[1] = -1; // written as 0xFF
    ASSERT_EQ(compileAndOpen(), "");
    int equation = 0;
    Text error;
    EXPECT_FALSE(player.equationOfKey(2, equation, error));
    EXPECT_THAT(error.english(), HasSubstr("Key 2 plays nothing: its equation byte is 0xFF"));
    EXPECT_FALSE(player.equationOfKey(25, equation, error));
    EXPECT_THAT(error.english(), HasSubstr("keys are 1 to 24"));

    MonoPcm pcm;
    EXPECT_FALSE(player.renderEquation(5, 0, pcm, error));
    EXPECT_THAT(error.english(), HasSubstr("Equation 5 plays nothing: it has no entries"));
    EXPECT_FALSE(player.renderEquation(220, 0, pcm, error));
    EXPECT_THAT(error.english(), HasSubstr("equations are 0 to 219"));
}

TEST_F(PlayImage, RefusesWhatIsDamagedWhereItPlaysAndNothingElse)
{
    const CSound a = addSound("a.wav", SpeechLikeSignal(650, 8000), 8000);
    addSound("b.wav", SpeechLikeSignal(650, 8000), 8000);
    f.workspace.equations[0].addTail(a);
    ASSERT_EQ(compileAndOpen(), "");
    const std::vector<std::uint8_t> image = f.image();
    const std::size_t slot0 = 0x17000, slot1 = 0x17008, equation0 = 0x130;

    struct Case
    {
        const char *damage;
        std::vector<std::pair<std::size_t, std::vector<std::uint8_t>>> writes;
        std::size_t length;  // the file is cut to this length
        const char *refusal; // nullptr: equation 0 still plays
    };
    const Case cases[] = {
        {"cut short", {}, 0x20000, "the file length 0x20000 is not a flash size class"},
        {"a sound past the slots", {{equation0, {0x44, 0x02, 0x58}}}, 0, "equation 0: sound slot 600 does not exist"},
        {"an unknown rate code", {{slot0, {0x12, 0x34}}}, 0, "sound slot 0: rate code 0x12 0x34 is unknown"},
        {"an address past the end", {{slot0 + 2, {0x00, 0x80, 0x8F}}}, 0, "sound slot 0: address 0x78000 lies past the end"},
        {"no sound in the slot", {{0x17FF0, {'X'}}}, 0, "sound slot 0 at 0x17FF0 holds no sound the codec can decode"},
        {"a sound longer than its slot", {{slot1 + 2, {0xFA, 0xFF, 0x82}}}, 0, "sound slot 0: its sound"},
        {"a header that is no header", {{0, {'t', 'e', 'x', 't'}}}, 0, "header bytes 0, 3 and 5 are not 0xFF"},
        {"an unplayed slot", {{slot1, {0x12, 0x34}}}, 0, nullptr},
        {"byte 28", {{28, {0x09}}}, 0, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.damage);
        std::vector<std::uint8_t> damaged = image;
        for (const auto &[offset, bytes] : c.writes)
            std::copy(bytes.begin(), bytes.end(), damaged.begin() + static_cast<std::ptrdiff_t>(offset));
        if (c.length)
            damaged.resize(c.length);
        MonoPcm pcm;
        Text error;
        const bool played = player.load(damaged, error) && player.renderEquation(0, 0, pcm, error);
        EXPECT_EQ(played, c.refusal == nullptr) << error;
        if (c.refusal)
            EXPECT_THAT(error.english(), HasSubstr(c.refusal));
        else
            EXPECT_EQ(pcm.samples, decoded["a.wav"]);
    }

    Text error;
    EXPECT_FALSE(player.load(std::vector<std::uint8_t>(1000, 'x'), error));
    EXPECT_THAT(error.english(), HasSubstr("Not a flash image"));
}

TEST_F(PlayImage, TheCompiledEquationForTheEditorOrWhyItCannotPlay)
{
    const CSound a = addSound("a.wav", SpeechLikeSignal(800, 8000), 8000);
    f.workspace.equations[3].addTail(a);
    MonoPcm pcm;
    Text error;
    EXPECT_FALSE(RenderCompiledEquation(f.imagePath(), 3, decoder, pcm, error));
    EXPECT_EQ(error, "There is no compiled image of this project yet (" + f.imagePath().string() +
                         "). Compile it first with \"Compile (Save BIN)\".");

    ASSERT_EQ(compileAndOpen(), "");
    ASSERT_TRUE(RenderCompiledEquation(f.imagePath(), 3, decoder, pcm, error)) << error;
    EXPECT_EQ(pcm.samples, decoded["a.wav"]);
    EXPECT_EQ(pcm.sampleRate, 8000);
    EXPECT_FALSE(RenderCompiledEquation(f.imagePath(), 4, decoder, pcm, error));
    EXPECT_EQ(error, "Equation 4 plays nothing: it has no entries.");
}

// A full 256-byte slot of long silences (127 of 40 s, 85 minutes) is streamed into the WAV file
// by vxtool: it plays under a memory limit far below its 41 MB of samples at 4000 Hz.
TEST_F(PlayImage, VxtoolPlaysALongSlotInFlatMemory)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any limit here";
#endif
    f.workspace.equations[0].addTail(CSound::Silence(100));
    ASSERT_EQ(compileAndOpen(), "");
    std::vector<std::uint8_t> image = f.image();
    const std::size_t slot0 = 0x130; // equation 0's 256-byte slot
    for (std::size_t at = 0; at < 254; at += 2) {
        image[slot0 + at] = 0x81; // seconds of silence
        image[slot0 + at + 1] = 40;
    }
    const std::filesystem::path crafted = f.folder() / "long.bin";
    WriteFile(crafted.string(), image);
    const std::filesystem::path wav = f.folder() / "long.wav";

    const ProgramOutcome played =
        RunCaptured({"sh", "-c", "ulimit -v 30000 && exec \"$0\" play \"$1\" --equation 0 --rate 4000 -o \"$2\"",
                     (ProgramFolder() / "vxtool").string(), crafted.string(), wav.string()});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_EQ(played.out, "Wrote " + wav.string() + ": equation 0, 5080000 ms at 4000 Hz\n");
    const std::uint64_t samples = 5080ull * 4000;
    EXPECT_EQ(std::filesystem::file_size(wav), 44 + 2 * samples);
    std::uint8_t size[4] = {};
    std::ifstream(wav, std::ios::binary).seekg(40).read(reinterpret_cast<char *>(size), 4);
    EXPECT_EQ(size[0] | size[1] << 8 | size[2] << 16 | std::uint32_t(size[3]) << 24, 2 * samples)
        << "the data length in the header";

    // 127 silences of 255 s at 192000 Hz would pass the WAV format's 4 GiB: refused, no file.
    for (std::size_t at = 1; at < 254; at += 2)
        image[slot0 + at] = 255;
    WriteFile(crafted.string(), image);
    std::filesystem::remove(wav);
    const ProgramOutcome refused =
        RunCaptured({(ProgramFolder() / "vxtool").string(), "play", crafted.string(), "--equation", "0", "--rate",
                     "192000", "-o", wav.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_THAT(refused.err, HasSubstr("Cannot play equation 0: it lasts 539 minutes, longer than a WAV file holds at "
                                       "192000 Hz."));
    EXPECT_FALSE(std::filesystem::exists(wav));
}

} // namespace
} // namespace vox::test
