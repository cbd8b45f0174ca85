/*
 * Exercises EncodeSpeech and DecodeSpeech directly in memory, with no files and no shared library.
 * Most tests encode a synthetic signal, decode it again and compare the header, the sample count,
 * the size or the signal-to-noise ratio, since speech does not come back bit for bit. The others
 * damage a good encoding or append bytes to it. The expected sizes and offsets rest on one layout:
 * a header of RbfHeader::kSize bytes, then blocks of 65 samples.
 */
#include "common/bytewriter.h"
#include "plugins/tonecodec/speechcodec.h"
#include "tests/codec/codecfixtures.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vox::codec {
namespace {

using test::SnrDb;
using test::SpeechLikeSignal;

// A failure is recorded with EXPECT because the ASSERT macros cannot be used in a function that
// returns a value. The test then goes on with whatever speech holds, so callers check the sample
// count before they rely on the samples.
DecodedSpeech Decode(const std::vector<std::uint8_t> &bytes)
{
    DecodedSpeech speech;
    std::string error;
    EXPECT_TRUE(DecodeSpeech(bytes, speech, error)) << error;
    return speech;
}

TEST(SpeechCodec, RoundTripKeepsRateCountAndQuality)
{
    struct Case
    {
        SpeechFormat format;
        int rate;
        // In decibels. APM spends 34 bytes on a block where MDM spends 42, so less is asked of it.
        double minimumSnr;
    };
    for (const Case c : {Case{SpeechFormat::Mdm, 8000, 30}, Case{SpeechFormat::Mdm, 16000, 30},
                         Case{SpeechFormat::Apm, 8000, 24}, Case{SpeechFormat::Apm, 16000, 24}}) {
        SCOPED_TRACE(std::string(FormatName(c.format)) + " " + std::to_string(c.rate));
        // As many samples as the rate, which is one second of sound.
        const auto samples = SpeechLikeSignal(static_cast<std::size_t>(c.rate), c.rate);
        ASSERT_GT(*std::max_element(samples.begin(), samples.end()), 4000); // a real signal, not near silence
        const auto encoded = EncodeSpeech(c.format, static_cast<std::uint32_t>(c.rate), samples);
        const DecodedSpeech decoded = Decode(encoded);
        EXPECT_EQ(decoded.header.format, c.format);
        EXPECT_EQ(decoded.header.sampleRate, static_cast<std::uint32_t>(c.rate));
        ASSERT_EQ(decoded.samples.size(), samples.size());
        EXPECT_EQ(decoded.encodedBytes, encoded.size());
        EXPECT_GE(SnrDb(samples, decoded.samples), c.minimumSnr);
    }
}

// 42 bytes per 65 samples for MDM, 34 for APM; a short last block takes only the bytes it needs.
TEST(SpeechCodec, SizeFollowsTheBlockArithmetic)
{
    struct Case
    {
        SpeechFormat format;
        std::size_t samples;
        std::size_t bytes;
    };
    // For example, 80 MDM samples take 15 bytes of header, 42 for the first 65 samples and 11 for
    // the remaining 15, which is 68. For APM, 131 samples are two full blocks of 34 bytes and one
    // sample in 2 bytes. No samples at all leaves the header alone, which must still decode.
    for (const Case c : {Case{SpeechFormat::Mdm, 0, 15}, Case{SpeechFormat::Mdm, 1, 15 + 2},
                         Case{SpeechFormat::Mdm, 65, 15 + 42}, Case{SpeechFormat::Mdm, 80, 68},
                         Case{SpeechFormat::Mdm, 650, 15 + 420}, Case{SpeechFormat::Apm, 65, 15 + 34},
                         Case{SpeechFormat::Apm, 131, 15 + 68 + 2}}) {
        SCOPED_TRACE(c.samples);
        const auto encoded = EncodeSpeech(c.format, 8000, SpeechLikeSignal(c.samples, 8000));
        EXPECT_EQ(encoded.size(), c.bytes);
        EXPECT_EQ(Decode(encoded).samples.size(), c.samples);
    }
}

TEST(SpeechCodec, SilenceDecodesToSilence)
{
    // 80 samples make one full block and a short one of 15, so both kinds must give exact zeros.
    const std::vector<std::int16_t> silence(80, 0);
    const auto encoded = EncodeSpeech(SpeechFormat::Mdm, 8000, silence);
    EXPECT_EQ(Decode(encoded).samples, silence);
}

// Long input (over 17 s at 16000 Hz) goes through the pipelined encoder with its helper thread;
// a short prefix is encoded on one thread. A block's bytes depend on the input alone, so the
// blocks of the prefix encode exactly as they do inside the whole sound, and twice the same.
TEST(SpeechCodec, DeterministicAndIndependentOfHowTheWorkIsSplit)
{
    // 292517 samples; the extra 17 leave a short block at the end.
    const auto whole = SpeechLikeSignal(65 * 4500 + 17, 16000);
    const auto encoded = EncodeSpeech(SpeechFormat::Mdm, 16000, whole);
    EXPECT_EQ(EncodeSpeech(SpeechFormat::Mdm, 16000, whole), encoded);

    // The prefix must end on a block boundary. Cut elsewhere, its last block would be a short one
    // and would not match the full block in the whole sound.
    const std::vector<std::int16_t> prefix(whole.begin(), whole.begin() + 65 * 200);
    const auto prefixEncoded = EncodeSpeech(SpeechFormat::Mdm, 16000, prefix);
    // std::equal below takes its length from the prefix alone, so the whole encoding has to be the
    // longer one.
    ASSERT_LT(prefixEncoded.size(), encoded.size());
    // The headers are skipped because they differ in the sample count, and with it possibly in the
    // check byte.
    EXPECT_TRUE(std::equal(prefixEncoded.begin() + RbfHeader::kSize, prefixEncoded.end(),
                           encoded.begin() + RbfHeader::kSize));
}

// Full-scale square waves and clicks push prediction and reconstruction to the limits.
TEST(SpeechCodec, SurvivesFullScaleExtremes)
{
    std::vector<std::int16_t> harsh;
    // Three samples at the top and four at the bottom, repeated every 7 samples.
    for (int i = 0; i < 2000; ++i)
        harsh.push_back(i % 7 < 3 ? 32767 : -32768);
    // Silence with a single full-scale sample every 500, four clicks in all.
    for (int i = 0; i < 2000; ++i)
        harsh.push_back(i % 500 == 0 ? 32767 : 0);
    for (SpeechFormat format : {SpeechFormat::Mdm, SpeechFormat::Apm}) {
        const DecodedSpeech decoded = Decode(EncodeSpeech(format, 8000, harsh));
        ASSERT_EQ(decoded.samples.size(), harsh.size());
        // 6 dB means that the error has about a quarter of the signal's power.
        EXPECT_GT(SnrDb(harsh, decoded.samples), 6.0);
    }
}

TEST(SpeechCodec, RefusesDamagedFiles)
{
    const auto good = EncodeSpeech(SpeechFormat::Mdm, 8000, SpeechLikeSignal(200, 8000));
    // Replaces one byte in a copy and leaves the check byte stale, unless that is the byte
    // replaced.
    auto changed = [&](std::size_t at, std::uint8_t value) {
        auto bytes = good;
        bytes[at] = value;
        return bytes;
    };
    // Puts a new header with a correct check byte before the good blocks, so that the decoder gets
    // past the check byte and refuses the format, version or rate itself.
    auto withHeader = [&](std::uint8_t format, std::uint8_t version, std::uint32_t rate) {
        ByteWriter w;
        w.putBytes("RKSC");
        w.putU8(format);
        w.putU8(version);
        w.putU32(rate);
        // The same count as in the good encoding, so the blocks that follow still fit the header.
        w.putU32(200);
        unsigned sum = 0;
        for (auto b : w.bytes())
            sum += b;
        // Makes all 15 header bytes sum to 0 modulo 256. A sum ending in 0x2C gives 0xD4; one
        // ending in 0x00 gives 0x100, which the cast turns into 0.
        w.putU8(static_cast<std::uint8_t>(0x100 - (sum & 0xFF)));
        auto bytes = w.take();
        bytes.insert(bytes.end(), good.begin() + RbfHeader::kSize, good.end());
        return bytes;
    };
    struct Case
    {
        const char *what;
        std::vector<std::uint8_t> bytes;
        // A part of the expected message, so that a file refused for some other reason fails the
        // test.
        const char *error;
    };
    const std::vector<Case> cases = {
        {"empty", {}, "too short"},
        {"cut inside the header", {good.begin(), good.begin() + 10}, "too short"},
        {"cut inside the blocks", {good.begin(), good.end() - 1}, "cut short"},
        {"wrong magic", changed(0, 'X'), "RKSC"},
        {"check byte", changed(RbfHeader::kSize - 1, good[RbfHeader::kSize - 1] ^ 1), "check byte"},
        {"sample count changed", changed(10, good[10] + 1), "check byte"},
        {"unknown format", withHeader(7, 1, 8000), "format code 7"},
        {"future version", withHeader(2, 2, 8000), "version 2"},
        {"rate 0", withHeader(2, 1, 0), "rate is 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        DecodedSpeech speech;
        std::string error;
        EXPECT_FALSE(DecodeSpeech(c.bytes, speech, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

// In a flash image a sound's data runs straight into the next one's.
TEST(SpeechCodec, DecodesASoundFollowedByOtherBytes)
{
    const auto samples = SpeechLikeSignal(300, 8000);
    auto bytes = EncodeSpeech(SpeechFormat::Apm, 8000, samples);
    const std::size_t size = bytes.size();
    bytes.insert(bytes.end(), 100, 0xA5);
    const DecodedSpeech decoded = Decode(bytes);
    // encodedBytes must stop at the sound's own end and not count the 100 bytes appended after it.
    EXPECT_EQ(decoded.encodedBytes, size);
    EXPECT_EQ(decoded.samples.size(), samples.size());
}

} // namespace
} // namespace vox::codec
