// The exported functions of libToneCodec, called the way VoxBuilder and QuickBurner call them.
#include "common/programfolder.h"
#include "common/sharedlibrary.h"
#include "common/wavreader.h"
#include "plugins/tonecodec/speechcodec.h"
#include "common/plugins/tonecodec.h"
#include "tests/audio/soundfixtures.h"
#include "tests/codec/codecfixtures.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::WavBytes;
using test::WriteBytes;

// Loads the codec library from the program folder anew for each test and provides an empty folder
// to work in. Tests look up each function by its exported name. The converters answer nonzero for
// success and 0 for failure, after which lastError() gives the reason. The function pointers are
// valid only while the library member keeps the library loaded.
class ToneCodecLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can look up
        // functions without checking the load again.
        ASSERT_TRUE(library.load(ProgramFolder() / SharedLibrary::platformFileName("ToneCodec"))) << library.errorString();
    }

    // Half a second of sound at the given rate: 4000 samples at 8000 Hz, 11025 at 22050 Hz.
    fs::path speechWav(const std::string &name, int rate = 8000)
    {
        test::WritePcmWav(folder / name, rate, {test::SpeechLikeSignal(static_cast<std::size_t>(rate / 2), rate)});
        return folder / name;
    }

    // Returns a string of its own, so later calls into the library cannot change a text already
    // fetched.
    std::string lastError() const { return library.function<LastErrorFunction>(TONECODEC_LAST_ERROR)(); }

    // Uses codec::DecodeSpeech directly and not the exported decoder, so a fault in that export
    // cannot hide one in a converter.
    static codec::DecodedSpeech decodeFile(const fs::path &path)
    {
        codec::DecodedSpeech speech;
        std::string error;
        EXPECT_TRUE(codec::DecodeSpeech(ReadBytes(path), speech, error)) << error;
        return speech;
    }

    SharedLibrary library;
    test::TemporaryFolder folder;
};

TEST_F(ToneCodecLibrary, ConvertWavToMdmKeepsTheRateAndWritesNoSideFile)
{
    const auto convert = library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM);
    ASSERT_NE(convert, nullptr);
    const std::string input = speechWav("a.wav", 22050).string();
    const std::string output = input + ".rbf";
    ASSERT_NE(convert(input.c_str(), output.c_str(), output.c_str()), 0) << lastError();

    const auto speech = decodeFile(output);
    EXPECT_EQ(speech.header.format, codec::SpeechFormat::Mdm);
    EXPECT_EQ(speech.header.sampleRate, 22050u);
    // All 11025 samples are kept: this converter does not resample.
    EXPECT_EQ(speech.samples.size(), 22050u / 2);
    EXPECT_FALSE(fs::exists(input + ".rbf.h"));
}

// A failed conversion answers 0 and leaves nothing, not even an old file under the output name.
TEST_F(ToneCodecLibrary, FailedConversionLeavesNoOutput)
{
    const auto convert = library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM);
    const auto good = speechWav("good.wav");
    WriteBytes(folder / "empty.wav", {});
    auto truncated = ReadBytes(good);
    // Half the file still holds the whole header, which now promises more sample data than
    // follows.
    truncated.resize(truncated.size() / 2);
    WriteBytes(folder / "truncated.wav", truncated);
    // Format tag 0x11 is IMA ADPCM, which the reader refuses as compressed.
    WriteBytes(folder / "adpcm.wav", WavBytes(0x11, 1, 8000, 4, {1, 2, 3, 4}));
    struct Case
    {
        fs::path input;
        fs::path output;
        const char *reason;
    };
    // The first four cases fail on the input. The last has a good input but an output folder that
    // does not exist, so it fails on writing, and the reason must name the output file.
    const std::vector<Case> cases = {
        {folder / "missing.wav", folder / "missing.wav.rbf", "Cannot read"},
        {folder / "empty.wav", folder / "empty.wav.rbf", "empty"},
        {folder / "truncated.wav", folder / "truncated.wav.rbf", "cut short"},
        {folder / "adpcm.wav", folder / "adpcm.wav.rbf", "compressed"},
        {good, folder / "no such folder" / "good.wav.rbf", "good.wav.rbf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input.string());
        // The old file makes the check for a missing output meaningful: the converter has to
        // remove it. In the last case there is no folder to put one in.
        if (fs::exists(c.output.parent_path()))
            WriteBytes(c.output, {1, 2, 3}); // left over from an earlier compile
        EXPECT_EQ(convert(c.input.c_str(), c.output.c_str(), c.output.c_str()), 0);
        EXPECT_NE(lastError().find(c.reason), std::string::npos) << lastError();
        EXPECT_FALSE(fs::exists(c.output));
        EXPECT_FALSE(fs::exists(c.output.string() + ".h"));
    }
}

// The compile's encoding in memory: the bytes ConvertWAVToMDM writes, handed over without any
// file; a failure gives the same reason and hands over nothing.
TEST_F(ToneCodecLibrary, EncodeInMemoryGivesTheBytesOfTheFileAndWritesNothing)
{
    const auto convert = library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM);
    const auto encode = library.function<EncodeWAVToMDMFunction>(TONECODEC_ENCODE_WAV_TO_MDM);
    ASSERT_NE(encode, nullptr);
    // The lambda captures nothing, so it can be passed as a plain callback; the vector to fill
    // arrives through the context pointer. assign copies the bytes during the call, so nothing
    // depends on how long the library keeps its buffer.
    const EncodedSoundSink keep = [](void *context, const uint8_t *bytes, size_t size) {
        static_cast<std::vector<std::uint8_t> *>(context)->assign(bytes, bytes + size);
    };
    const std::string input = speechWav("a.wav", 22050).string();
    const std::string file = (folder / "file.rbf").string();
    ASSERT_NE(convert(input.c_str(), file.c_str(), file.c_str()), 0) << lastError();
    // Taken after the reference file is written, so any name that appears later comes from the
    // in-memory call.
    const auto before = test::NamesIn(folder.path());

    std::vector<std::uint8_t> encoded;
    ASSERT_NE(encode(input.c_str(), keep, &encoded), 0) << lastError();
    EXPECT_EQ(encoded, ReadBytes(file));
    EXPECT_EQ(test::NamesIn(folder.path()), before);

    WriteBytes(folder / "empty.wav", {});
    for (const auto &[name, reason] : {std::pair{"missing.wav", "Cannot read"}, std::pair{"empty.wav", "empty"}}) {
        SCOPED_TRACE(name);
        // A marker value: if the sink were called on failure, even with no bytes, assign would
        // replace it.
        encoded = {1};
        EXPECT_EQ(encode((folder / name).c_str(), keep, &encoded), 0);
        EXPECT_NE(lastError().find(reason), std::string::npos) << lastError();
        EXPECT_EQ(encoded, std::vector<std::uint8_t>{1});
    }
    // Without a sink there is nowhere to hand the bytes, and the call answers 0 although the input
    // is good.
    EXPECT_EQ(encode(input.c_str(), nullptr, nullptr), 0);
}

TEST_F(ToneCodecLibrary, NeverOverwritesOrRemovesItsSource)
{
    const auto source = speechWav("s.wav");
    const auto before = ReadBytes(source);
    const auto toMdm = library.function<ConvertWAVToMDMFunction>(TONECODEC_CONVERT_WAV_TO_MDM);
    const auto toApm = library.function<ConvertWithResampleFunction>(TONECODEC_CONVERT_WAV_TO_APM_WITH_RESAMPLE);
    // The added "." gives a different spelling of the same file, so comparing the two paths as
    // plain text would not notice the clash.
    const std::string same = (folder / "." / "s.wav").string();
    EXPECT_EQ(toMdm(source.c_str(), same.c_str(), nullptr), 0);
    // Here the intermediate file is the one that would land on the source; the output has a name
    // of its own.
    EXPECT_EQ(toApm(source.c_str(), same.c_str(), (folder / "s.rbf").c_str(), 8000), 0);
    // Checks the reason of the second call only, as lastError() is not read between the two.
    EXPECT_NE(lastError().find("overwrite the source"), std::string::npos) << lastError();
    EXPECT_EQ(ReadBytes(source), before);
}

TEST_F(ToneCodecLibrary, ConvertersWithResampleWriteIntermediateAndSideFiles)
{
    const auto source = speechWav("s.wav");
    const fs::path output = folder / "s.wav.rbf";
    struct Case
    {
        const char *function;
        codec::SpeechFormat format;
        const char *intermediate;
        // The name is the output's with ".apm" or ".h" added, and is not passed to the converter.
        const char *sideFile;
    };
    for (const Case c : {Case{TONECODEC_CONVERT_WAV_TO_APM_WITH_RESAMPLE, codec::SpeechFormat::Apm, "s.wav.apm",
                              "s.wav.rbf.apm"},
                         Case{TONECODEC_CONVERT_WAV_TO_MDM_WITH_RESAMPLE, codec::SpeechFormat::Mdm, "s.wav.mdm",
                              "s.wav.rbf.h"}}) {
        SCOPED_TRACE(c.function);
        const auto convert = library.function<ConvertWithResampleFunction>(c.function);
        ASSERT_NE(convert, nullptr);
        const fs::path intermediate = folder / c.intermediate;
        // 8000 Hz is already the source's rate, so nothing needs resampling and the intermediate
        // WAV must hold exactly the source's samples.
        ASSERT_NE(convert(source.c_str(), intermediate.c_str(), output.c_str(), 8000), 0) << lastError();
        EXPECT_EQ(decodeFile(output).header.format, c.format);
        EXPECT_TRUE(fs::exists(folder / c.sideFile));
        WavAudio original, encodedFrom;
        Text error;
        ASSERT_TRUE(WavReader::Read(source, original, error) && WavReader::Read(intermediate, encodedFrom, error));
        EXPECT_EQ(encodedFrom.samples, original.samples);

        // Run over the files of the successful call above: a refused rate must also clear the old
        // output and the old intermediate file.
        EXPECT_EQ(convert(source.c_str(), intermediate.c_str(), output.c_str(), 0), 0);
        EXPECT_NE(lastError().find("sample rate 0"), std::string::npos) << lastError();
        EXPECT_FALSE(fs::exists(output));
        EXPECT_FALSE(fs::exists(intermediate));
    }
}

// Resampling and MP3 decoding go through the sound-file library's decoder.
TEST_F(ToneCodecLibrary, ResamplesAndDecodesMp3)
{
    const auto wav = speechWav("s.wav", 16000);
    // The MP3 is made from the same half second of sound, so all three cases below expect the same
    // length.
    ASSERT_TRUE(test::EncodeWithFfmpeg(wav, folder / "s.mp3"));
    struct Case
    {
        const char *function;
        fs::path source;
        codec::SpeechFormat format;
    };
    for (const Case &c : {Case{TONECODEC_CONVERT_WAV_TO_APM_WITH_RESAMPLE, wav, codec::SpeechFormat::Apm},
                         Case{TONECODEC_CONVERT_MP3_TO_MDM_WITH_RESAMPLE, folder / "s.mp3", codec::SpeechFormat::Mdm},
                         Case{TONECODEC_CONVERT_MP3_TO_APM_WITH_RESAMPLE, folder / "s.mp3", codec::SpeechFormat::Apm}}) {
        SCOPED_TRACE(c.function);
        const auto convert = library.function<ConvertWithResampleFunction>(c.function);
        const fs::path output = folder / "out.rbf";
        ASSERT_NE(convert(c.source.c_str(), (folder / "between.wav").c_str(), output.c_str(), 6000), 0)
            << lastError();
        const auto speech = decodeFile(output);
        EXPECT_EQ(speech.header.format, c.format);
        EXPECT_EQ(speech.header.sampleRate, 6000u);
        // 6000 Hz for half a second is 3000 samples. The margin of 60 samples, or 10 ms, allows
        // for what resampling and MP3 coding add or drop at the ends.
        EXPECT_NEAR(double(speech.samples.size()), 3000.0, 60.0); // half a second
    }
}

TEST_F(ToneCodecLibrary, DecoderWritesWavOrNothing)
{
    const auto decode = library.function<DecodeToWAVFunction>(TONECODEC_DECODE_TO_WAV);
    ASSERT_NE(decode, nullptr);
    const auto samples = test::SpeechLikeSignal(1000, 16000);
    // Encoded without the library, so that only its decoder is under test here.
    const auto encoded = codec::EncodeSpeech(codec::SpeechFormat::Apm, 16000, samples);
    WriteBytes(folder / "x.rbf", encoded);
    const fs::path wav = folder / "x.wav";
    ASSERT_NE(decode((folder / "x.rbf").c_str(), wav.c_str()), 0) << lastError();
    WavAudio audio;
    Text error;
    ASSERT_TRUE(WavReader::Read(wav, audio, error)) << error;
    EXPECT_EQ(audio.sampleRate, 16000);
    EXPECT_EQ(audio.samples.size(), samples.size());

    // 40 bytes are the 15-byte header and 25 of the first block's 34, so the header is intact and
    // the data ends inside a block.
    WriteBytes(folder / "bad.rbf", {encoded.begin(), encoded.begin() + 40});
    EXPECT_EQ(decode((folder / "bad.rbf").c_str(), (folder / "bad.wav").c_str()), 0);
    EXPECT_FALSE(fs::exists(folder / "bad.wav"));
}

} // namespace
} // namespace vox
