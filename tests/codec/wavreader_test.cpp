#include "common/bytewriter.h"
#include "common/wavformat.h"
#include "common/wavreader.h"
#include "tests/codec/codecfixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace vox {
namespace {

using test::WavBytes;

std::vector<std::uint8_t> Le(std::initializer_list<std::uint64_t> values, int size)
{
    ByteWriter w;
    for (std::uint64_t v : values)
        for (int i = 0; i < size; ++i)
            w.putU8(static_cast<std::uint8_t>(v >> (8 * i)));
    return w.take();
}

std::vector<std::uint8_t> Floats(std::initializer_list<float> values)
{
    std::vector<std::uint8_t> bytes;
    for (float f : values) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &f, 4);
        const auto le = Le({bits}, 4);
        bytes.insert(bytes.end(), le.begin(), le.end());
    }
    return bytes;
}

TEST(WavReader, ConvertsEverySampleFormatToSixteenBitMono)
{
    struct Case
    {
        const char *what;
        std::vector<std::uint8_t> file;
        std::vector<std::int16_t> expected;
    };
    const std::vector<Case> cases = {
        {"8-bit unsigned", WavBytes(1, 1, 8000, 8, {0x80, 0xFF, 0x00}), {0, 127 * 256, -32768}},
        {"16-bit", WavBytes(1, 1, 8000, 16, Le({0x1234, 0x8000}, 2)), {0x1234, -32768}},
        {"24-bit rounds", WavBytes(1, 1, 8000, 24, Le({0x123480, 0x800000}, 3)), {0x1235, -32768}},
        {"32-bit", WavBytes(1, 1, 8000, 32, Le({0x7FFFFFFF, 0xFFFF0000}, 4)), {32767, -1}},
        {"float clamps and drops NaN", WavBytes(3, 1, 8000, 32, Floats({0.5f, -2.0f, std::numeric_limits<float>::quiet_NaN()})), {16384, -32768, 0}},
        {"stereo is the mean", WavBytes(1, 2, 8000, 16, Le({1000, 3000, 0xFFFF, 0xFFFE}, 2)), {2000, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WavAudio audio;
        Text error;
        ASSERT_TRUE(WavReader::Parse(c.file, audio, error)) << error;
        EXPECT_EQ(audio.sampleRate, 8000);
        EXPECT_EQ(audio.samples, c.expected);
    }
}

TEST(WavReader, ReadsExtensibleFormatAndSkipsOtherChunks)
{
    ByteWriter w;
    w.putBytes("RIFF");
    w.putU32(0); // writers often leave the RIFF size wrong; it is not relied on
    w.putBytes("WAVE");
    w.putBytes("LIST");
    w.putU32(3); // odd size: padded to an even length
    w.putBytes("abc");
    w.putU8(0);
    w.putBytes("fmt ");
    w.putU32(40);
    w.putU16(0xFFFE);
    w.putU16(1);
    w.putU32(22050);
    w.putU32(44100);
    w.putU16(2);
    w.putU16(16);
    w.putU16(22);
    w.putU16(16);
    w.putU32(4);
    w.putU16(1); // PCM sub-format, the rest of the GUID follows
    w.putFill(0, 14);
    w.putBytes("data");
    w.putU32(4);
    w.putU16(7);
    w.putU16(0xFFF9);
    WavAudio audio;
    Text error;
    ASSERT_TRUE(WavReader::Parse(w.bytes(), audio, error)) << error;
    EXPECT_EQ(audio.sampleRate, 22050);
    EXPECT_EQ(audio.samples, (std::vector<std::int16_t>{7, -7}));
}

// One second at 8000 Hz, mono, in an extensible format with 24 valid bits in 32-bit containers;
// each sample's unused low byte holds `lowByte`.
std::vector<std::uint8_t> TwentyFourInThirtyTwoBits(std::uint8_t lowByte)
{
    ByteWriter w;
    w.putBytes("RIFF");
    w.putU32(0);
    w.putBytes("WAVEfmt ");
    w.putU32(40);
    w.putU16(0xFFFE);
    w.putU16(1);
    w.putU32(8000);
    w.putU32(32000);
    w.putU16(4);
    w.putU16(32);
    w.putU16(22);
    w.putU16(24);
    w.putU32(4);
    for (int b : {1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71}) // the PCM sub-format
        w.putU8(static_cast<std::uint8_t>(b));
    w.putBytes("data");
    w.putU32(8000 * 4);
    for (int i = 0; i < 8000; ++i)
        w.putU32(std::uint32_t(0x123456) << 8 | lowByte);
    return w.take();
}

// The file's own statement of its data is taken as it stands where writers leave it loose.
TEST(WavReader, ReadsTheSoundAsTheFileHoldsIt)
{
    const std::vector<std::uint8_t> extensible = TwentyFourInThirtyTwoBits(0xFF);
    WavLayout layout;
    Text error;
    ASSERT_TRUE(ParseWavLayout(extensible, layout, error)) << error;
    EXPECT_EQ(layout.frameCount(), 8000u) << "1000 ms, not 1333";
    EXPECT_EQ(layout.format.validBits, 24);
    // The bits past the valid ones are not sound.
    EXPECT_EQ(WavSampleValue(extensible.data() + layout.dataOffset, layout.format), 0x12345600 / 2147483648.0);
    WavAudio audio;
    ASSERT_TRUE(WavReader::Parse(extensible, audio, error)) << error;
    EXPECT_EQ(audio.samples, std::vector<std::int16_t>(8000, 0x1234));

    // A streaming writer leaves the data size at 0 or 0xFFFFFFFF: the data runs to the end.
    for (std::uint32_t openSize : {0u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(openSize);
        std::vector<std::uint8_t> file = WavBytes(1, 1, 8000, 16, Le({1, 2, 3, 4, 5}, 2));
        file.push_back(6); // half a frame at the end is no sample
        for (int i = 0; i < 4; ++i)
            file[40 + i] = static_cast<std::uint8_t>(openSize >> (8 * i));
        ASSERT_TRUE(WavReader::Parse(file, audio, error)) << error;
        EXPECT_EQ(audio.samples, (std::vector<std::int16_t>{1, 2, 3, 4, 5}));
    }

    // Data of odd size is followed by a pad byte, which some writers leave out: the next chunk
    // starts where its name does.
    for (bool padded : {true, false}) {
        SCOPED_TRACE(padded);
        std::vector<std::uint8_t> file = WavBytes(1, 1, 8000, 8, {0x80, 0x90, 0xA0});
        if (padded)
            file.push_back(0);
        const std::size_t listAt = file.size();
        file.insert(file.end(), {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'I', 'N', 'F', 'O'});
        ASSERT_TRUE(ParseWavLayout(file, layout, error)) << error;
        EXPECT_EQ(layout.dataSize, 3u);
        EXPECT_EQ(layout.tailOffset, listAt);
        EXPECT_EQ(layout.fileSize, file.size());
    }
}

TEST(WavReader, RefusesWhatItCannotReadWithAReason)
{
    auto cut = [](std::vector<std::uint8_t> bytes, std::size_t drop) {
        bytes.resize(bytes.size() - drop);
        return bytes;
    };
    const auto pcm = WavBytes(1, 1, 8000, 16, Le({1, 2, 3, 4}, 2));
    struct Case
    {
        const char *what;
        std::vector<std::uint8_t> file;
        const char *error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "empty"},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a WAV"},
        {"IMA ADPCM", WavBytes(0x11, 1, 8000, 4, {1, 2}), "compressed"},
        {"12-bit", WavBytes(1, 1, 8000, 12, {1, 2}), "12-bit"},
        {"six channels", WavBytes(1, 6, 8000, 16, std::vector<std::uint8_t>(12)), "6 channels"},
        {"rate 0", WavBytes(1, 1, 0, 16, {1, 2}), "sample rate"},
        {"data cut short", cut(pcm, 3), "cut short"},
        {"no sound in data", WavBytes(1, 1, 8000, 16, {}), "no sound"},
        {"header only", cut(pcm, 16), "no sound data"},
        {"cut inside a chunk header", cut(pcm, 12), "chunk header"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        WavAudio audio;
        Text error;
        EXPECT_FALSE(WavReader::Parse(c.file, audio, error));
        EXPECT_NE(error.english().find(c.error), std::string::npos) << error;
    }
}

} // namespace
} // namespace vox
