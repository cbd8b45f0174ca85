#include "editor/soundtools/wavsound.h"

#include "common/fileread.h"
#include "common/pathtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vox {
namespace {

constexpr double kFullScale = 2147483648.0; // 2^31, the scale of WavSampleAt

void PutLittleEndian(std::vector<std::uint8_t> &out, std::uint64_t value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// One sample of full scale 1.0, rounded and held to the range of the format.
void PutSample(std::vector<std::uint8_t> &out, double value, const WavFormat &format)
{
    if (format.tag == WavFormat::kFloat) {
        if (format.bitsPerSample == 32) {
            const float f = static_cast<float>(value);
            std::uint32_t bits = 0;
            std::memcpy(&bits, &f, 4);
            PutLittleEndian(out, bits, 4);
        } else {
            std::uint64_t bits = 0;
            std::memcpy(&bits, &value, 8);
            PutLittleEndian(out, bits, 8);
        }
        return;
    }
    const int bits = format.bitsPerSample;
    const double scale = std::ldexp(1.0, bits - 1);
    const auto top = static_cast<std::int64_t>(scale) - 1;
    const std::int64_t level = std::clamp<std::int64_t>(std::llround(value * scale), -top - 1, top);
    if (bits == 8)
        out.push_back(static_cast<std::uint8_t>(level + 128)); // 8-bit WAV samples are unsigned
    else
        PutLittleEndian(out, static_cast<std::uint64_t>(level), bits / 8);
}

} // namespace

bool WavSound::Read(const std::filesystem::path &path, WavSound &sound, Text &error)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (!Parse(std::move(bytes), sound, error)) {
        error = VOX_TEXT("CoreTexts", "%1: %2").arg(Utf8FromPath(path)).arg(error);
        return false;
    }
    return true;
}

bool WavSound::Parse(std::vector<std::uint8_t> bytes, WavSound &sound, Text &error)
{
    WavLayout layout;
    if (!ParseWavLayout(bytes, layout, error))
        return false;
    sound.m_bytes = std::move(bytes);
    sound.m_layout = layout;
    return true;
}

std::vector<float> WavSound::samples() const
{
    const WavFormat &format = m_layout.format;
    const std::size_t count = frameCount() * format.channels;
    const int bytesPerSample = format.bitsPerSample / 8;
    std::vector<float> out(count);
    const std::uint8_t *p = m_bytes.data() + m_layout.dataOffset;
    if (format.tag == WavFormat::kPcm && format.bitsPerSample == 16) {
        for (std::size_t i = 0; i < count; ++i, p += 2) // the common case, without the general scaling
            out[i] = static_cast<float>(std::int16_t(p[0] | (p[1] << 8))) * (1.0f / 32768.0f);
        return out;
    }
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample)
        out[i] = static_cast<float>(double(WavSampleAt(p, format)) / kFullScale);
    return out;
}

std::vector<std::uint8_t> WavSound::withFrames(std::size_t first, std::size_t count) const
{
    const std::size_t align = m_layout.format.blockAlign;
    first = std::min(first, frameCount());
    count = std::min(count, frameCount() - first);
    const auto start = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_layout.dataOffset + first * align);
    return withData(std::vector<std::uint8_t>(start, start + static_cast<std::ptrdiff_t>(count * align)));
}

std::vector<std::uint8_t> WavSound::withSamples(const std::vector<double> &samples) const
{
    std::vector<std::uint8_t> data;
    data.reserve(samples.size() * (m_layout.format.bitsPerSample / 8));
    for (double value : samples)
        PutSample(data, value, m_layout.format);
    return withData(data);
}

// The chunks before and after the data chunk stay as they are; the RIFF and data sizes follow
// the new data, which is padded to an even size as chunks are.
std::vector<std::uint8_t> WavSound::withData(const std::vector<std::uint8_t> &data) const
{
    const std::size_t headerEnd = m_layout.dataOffset;
    std::size_t tailStart = m_layout.dataOffset + m_layout.dataSize + m_layout.dataSize % 2;
    tailStart = std::min(tailStart, m_bytes.size());

    std::vector<std::uint8_t> out(m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(headerEnd));
    const auto dataSize = static_cast<std::uint32_t>(data.size());
    for (int i = 0; i < 4; ++i)
        out[headerEnd - 4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(dataSize >> (8 * i));
    out.insert(out.end(), data.begin(), data.end());
    if (data.size() % 2 == 1)
        out.push_back(0);
    out.insert(out.end(), m_bytes.begin() + static_cast<std::ptrdiff_t>(tailStart), m_bytes.end());
    const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
    for (int i = 0; i < 4; ++i)
        out[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(riffSize >> (8 * i));
    return out;
}

} // namespace vox
