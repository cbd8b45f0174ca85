/*
 * Builds WAV files in memory for the sound tool tests and collects what an edit would write.
 * TonePadded makes interleaved samples, PcmWavBytes converts them to the format and lays out the
 * chunks, and WrittenBytes runs a block writer into a vector. The layout is fixed, with data from
 * byte 44 and a 26-byte chunk at the end, and tests index into it directly.
 */
#include "tests/soundtools/pcmfixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <string>

namespace vox::test {
namespace {

// Little-endian, low `size` bytes only, so a negative level keeps its two's complement form: -2 in
// 2 bytes gives FE FF.
void Put(std::vector<std::uint8_t> &out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t> &out, const std::string &text) { out.insert(out.end(), text.begin(), text.end()); }

} // namespace

std::vector<double> TonePadded(const PcmFormat &format, double leadMs, double toneMs, double tailMs, double amplitude,
                               double frequency)
{
    // Rounds to the nearest frame: 500.125 ms at 8000 Hz is 4001 frames.
    const auto frames = [&](double ms) { return static_cast<std::size_t>(std::llround(ms * format.rate / 1000.0)); };
    std::vector<double> samples;
    for (std::size_t i = 0; i < frames(leadMs); ++i)
        samples.insert(samples.end(), static_cast<std::size_t>(format.channels), 0.0);
    for (std::size_t i = 0; i < frames(toneMs); ++i) {
        // Starting at a crest, so that the first tone frame is loud, whatever the threshold.
        const double value = amplitude * std::cos(2 * std::numbers::pi * frequency * double(i) / format.rate);
        samples.insert(samples.end(), static_cast<std::size_t>(format.channels), value);
    }
    for (std::size_t i = 0; i < frames(tailMs); ++i)
        samples.insert(samples.end(), static_cast<std::size_t>(format.channels), 0.0);
    return samples;
}

std::vector<std::uint8_t> PcmWavBytes(const PcmFormat &format, const std::vector<double> &samples)
{
    std::vector<std::uint8_t> data;
    for (double value : samples) {
        if (format.isFloat) {
            // Stored bit for bit without clamping, so samples above full scale survive.
            // format.bits must be 32 here, since the block align is worked out from it.
            const float f = static_cast<float>(value);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            Put(data, bits, 4);
            continue;
        }
        const double scale = std::ldexp(1.0, format.bits - 1);
        // The positive side ends one step short: at 16 bits 1.0 gives 32768 and is held to 32767.
        const auto level = std::clamp<std::int64_t>(std::llround(value * scale), -std::int64_t(scale),
                                                    std::int64_t(scale) - 1);
        // 8-bit WAV samples are unsigned around 128: 0.3 becomes 38 and is stored as 166.
        Put(data, static_cast<std::uint64_t>(format.bits == 8 ? level + 128 : level), format.bits / 8);
    }
    const int blockAlign = format.channels * format.bits / 8;
    std::vector<std::uint8_t> out;
    PutText(out, "RIFF");
    Put(out, 4 + 24 + 8 + data.size() + data.size() % 2 + 8 + 18, 4);
    PutText(out, "WAVEfmt ");
    Put(out, 16, 4);
    Put(out, format.isFloat ? 3 : 1, 2);
    Put(out, static_cast<std::uint64_t>(format.channels), 2);
    Put(out, static_cast<std::uint64_t>(format.rate), 4);
    Put(out, static_cast<std::uint64_t>(format.rate * blockAlign), 4);
    Put(out, static_cast<std::uint64_t>(blockAlign), 2);
    Put(out, static_cast<std::uint64_t>(format.bits), 2);
    PutText(out, "data");
    // The size leaves out the pad byte that follows odd data, while the RIFF size above counts it.
    Put(out, data.size(), 4);
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2)
        out.push_back(0);
    PutText(out, "LIST");
    Put(out, 18, 4);
    out.insert(out.end(), {'I', 'N', 'F', 'O', 'I', 'S', 'F', 'T', 6, 0, 0, 0, 't', 'e', 's', 't', 0, 0});
    return out;
}

std::vector<std::uint8_t> WrittenBytes(const SaveFile::BlockWriter &writer)
{
    std::vector<std::uint8_t> bytes;
    Text error;
    // An empty writer fails the test without being called. After a failure midway the result holds
    // the blocks received so far.
    EXPECT_TRUE(writer && writer([&](std::span<const std::uint8_t> block) {
        bytes.insert(bytes.end(), block.begin(), block.end());
        return true;
    }, error)) << error;
    return bytes;
}

} // namespace vox::test
