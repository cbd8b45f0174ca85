/*
 * Makes WAV images and a synthetic voiced signal for codec tests, scores decoded samples against
 * the originals, and moves raw bytes to and from disk. The helpers share no state. The signal uses
 * a fixed noise seed, so the same arguments repeat the same samples.
 */
#include "tests/codec/codecfixtures.h"

#include "common/bytewriter.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace vox::test {

std::vector<std::uint8_t> WavBytes(std::uint16_t formatTag, std::uint16_t channels, std::uint32_t rate,
                                   std::uint16_t bitsPerSample, const std::vector<std::uint8_t> &data)
{
    const std::uint16_t blockAlign = static_cast<std::uint16_t>(channels * bitsPerSample / 8);
    ByteWriter w;
    w.putBytes("RIFF");
    // 36 is 4 for "WAVE", 24 for the fmt chunk and 8 for the data header; 100 data bytes give 136.
    w.putU32(static_cast<std::uint32_t>(36 + data.size()));
    w.putBytes("WAVEfmt ");
    w.putU32(16);
    w.putU16(formatTag);
    w.putU16(channels);
    w.putU32(rate);
    w.putU32(rate * blockAlign);
    w.putU16(blockAlign);
    w.putU16(bitsPerSample);
    w.putBytes("data");
    w.putU32(static_cast<std::uint32_t>(data.size()));
    std::vector<std::uint8_t> bytes = w.take();
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<std::int16_t> SpeechLikeSignal(std::size_t count, int sampleRate)
{
    std::vector<std::int16_t> samples(count);
    // Two-pole resonators at 700 Hz and 1200 Hz driven by a 120 Hz pulse train.
    auto resonator = [sampleRate](double frequency, double bandwidth) {
        // The pole radius stays below 1 for a positive bandwidth, so the ringing decays: 80 Hz at
        // 8000 Hz gives about 0.969.
        const double r = std::exp(-std::numbers::pi * bandwidth / sampleRate);
        return std::pair{2 * r * std::cos(2 * std::numbers::pi * frequency / sampleRate), -r * r};
    };
    const auto [a1, b1] = resonator(700, 80);
    const auto [a2, b2] = resonator(1200, 120);
    double y1 = 0, y1p = 0, y2 = 0, y2p = 0;
    std::uint32_t noise = 12345;
    // Whole samples per pulse, 66 at 8000 Hz; sampleRate must be at least 120, or the modulo below
    // divides by zero.
    const int period = sampleRate / 120;
    for (std::size_t i = 0; i < count; ++i) {
        noise = noise * 1664525u + 1013904223u;
        const double excitation = (i % period == 0 ? 1.0 : 0.0) + ((noise >> 16) / 65536.0 - 0.5) * 0.02;
        const double v1 = excitation + a1 * y1 + b1 * y1p;
        y1p = y1;
        y1 = v1;
        // The second resonator filters the first one's output, so both peaks shape the result.
        const double v2 = v1 + a2 * y2 + b2 * y2p;
        y2p = y2;
        y2 = v2;
        // Rises from 0 to 1 at the middle and falls back, avoiding abrupt edges.
        const double envelope = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(count));
        samples[i] = static_cast<std::int16_t>(std::clamp(v2 * 3000 * envelope, -32768.0, 32767.0));
    }
    return samples;
}

double SnrDb(const std::vector<std::int16_t> &original, const std::vector<std::int16_t> &decoded)
{
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        // Samples missing from a short decode count as silence; extra ones are ignored.
        const double x = original[i], y = i < decoded.size() ? decoded[i] : 0.0;
        signal += x * x;
        noise += (x - y) * (x - y);
    }
    // An exact match would divide by zero, so it scores 999.
    return noise == 0 ? 999.0 : 10 * std::log10(signal / noise);
}

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    // The temporary stream closes when this statement ends, so the data is flushed before
    // returning.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators keep whitespace bytes; a file that cannot be opened yields an empty
    // vector.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace vox::test
