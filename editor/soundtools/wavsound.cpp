#include "editor/soundtools/wavsound.h"

#include "common/inputfile.h"
#include "common/pathtext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vox {
namespace {

// What one read hands over: small enough that a pass over a long sound takes little memory.
constexpr std::size_t kBlockBytes = std::size_t(1) << 18;
constexpr std::uint64_t kLargestChunk = 0xFFFFFFFF;

void PutLittleEndian(std::uint8_t *out, std::uint64_t value, std::size_t size)
{
    for (std::size_t i = 0; i < size; ++i)
        out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Sets the 32-bit value at `offset` of a file in `block`, which holds the file from `blockStart`,
// as far as the block holds it.
void SetLittleEndianAt(std::vector<std::uint8_t> &block, std::uint64_t blockStart, std::uint64_t offset,
                       std::uint32_t value)
{
    for (std::uint64_t i = 0; i < 4; ++i) {
        if (offset + i >= blockStart && offset + i < blockStart + block.size())
            block[static_cast<std::size_t>(offset + i - blockStart)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// One sample of full scale 1.0 at `out`, rounded and held to the range of the format. A float
// sample is kept as it is: the float formats have no full scale to hold it to.
void PutSample(std::uint8_t *out, double value, const WavFormat &format)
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
    // Rounded to the bits that carry the sound, which fill the sample from the top.
    const int bits = format.validBits > 0 ? format.validBits : format.bitsPerSample;
    const double scale = std::ldexp(1.0, bits - 1);
    const auto top = static_cast<std::int64_t>(scale) - 1;
    const std::int64_t level = std::clamp<std::int64_t>(std::llround(value * scale), -top - 1, top) *
                               (std::int64_t(1) << (format.bitsPerSample - bits));
    if (format.bitsPerSample == 8)
        out[0] = static_cast<std::uint8_t>(level + 128); // 8-bit WAV samples are unsigned
    else
        PutLittleEndian(out, static_cast<std::uint64_t>(level), format.bitsPerSample / 8);
}

Text ChangedMeanwhile(const std::filesystem::path &path)
{
    //: %1 is a sound file
    return VOX_TEXT("CoreTexts", "%1 changed while it was being read; try again.").arg(Utf8FromPath(path));
}

} // namespace

void DecodeSamples(std::span<const std::uint8_t> data, const WavFormat &format, std::vector<float> &samples)
{
    const std::size_t bytesPerSample = format.bitsPerSample / 8;
    const std::size_t count = data.size() / format.blockAlign * format.channels;
    samples.resize(count);
    const std::uint8_t *p = data.data();
    // The common cases, without the general scaling.
    if (format.tag == WavFormat::kPcm && format.bitsPerSample == 16 && format.validBits == 16) {
        for (std::size_t i = 0; i < count; ++i, p += 2)
            samples[i] = static_cast<float>(std::int16_t(p[0] | (p[1] << 8))) * (1.0f / 32768.0f);
        return;
    }
    if (format.tag == WavFormat::kFloat && format.bitsPerSample == 32) {
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            const std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                       std::uint32_t(p[3]) << 24;
            std::memcpy(&samples[i], &bits, 4);
            if (!std::isfinite(samples[i])) // rare: read as WavSampleValue reads it
                samples[i] = static_cast<float>(WavSampleValue(p, format));
        }
        return;
    }
    for (std::size_t i = 0; i < count; ++i, p += bytesPerSample)
        samples[i] = static_cast<float>(WavSampleValue(p, format));
}

void EncodeSamples(std::span<const double> samples, const WavFormat &format, std::vector<std::uint8_t> &data)
{
    const std::size_t bytesPerSample = format.bitsPerSample / 8;
    data.resize(samples.size() * bytesPerSample);
    std::uint8_t *out = data.data();
    for (double value : samples) {
        PutSample(out, value, format);
        out += bytesPerSample;
    }
}

bool WavSound::Read(const std::filesystem::path &path, WavSound &sound, Text &error)
{
    InputFile file;
    if (!file.open(path)) {
        error = file.errorString();
        return false;
    }
    WavLayout layout;
    if (!ReadWavLayout(file, layout, error)) {
        //: %1 is a file, %2 what is wrong with it
        error = VOX_TEXT("CoreTexts", "%1: %2").arg(Utf8FromPath(path)).arg(error);
        return false;
    }
    sound = WavSound();
    sound.m_path = path;
    // The file's time and identity; its size is the one the layout was read from.
    sound.m_stamp = FileStamp::Of({}, path);
    sound.m_stamp.size = file.size();
    sound.m_layout = layout;
    return true;
}

bool WavSound::Parse(std::vector<std::uint8_t> bytes, WavSound &sound, Text &error)
{
    WavLayout layout;
    if (!ParseWavLayout(bytes, layout, error))
        return false;
    sound = WavSound();
    sound.m_bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    sound.m_layout = layout;
    return true;
}

bool WavSound::readFrames(std::size_t first, std::size_t count, const SaveFile::ByteSink &sink, Text &error) const
{
    const std::uint64_t align = m_layout.format.blockAlign;
    first = std::min(first, frameCount());
    count = std::min(count, frameCount() - first);
    return readBytes(m_layout.dataOffset + first * align, count * align, sink, error);
}

bool WavSound::readSamples(std::size_t first, std::size_t count,
                           const std::function<void(std::span<const float>)> &take, Text &error) const
{
    std::vector<float> block;
    return readFrames(first, count, [&](std::span<const std::uint8_t> data) {
        DecodeSamples(data, m_layout.format, block);
        take(block);
        return true;
    }, error);
}

bool WavSound::samples(std::vector<float> &samples, Text &error) const
{
    samples.clear();
    samples.reserve(frameCount() * static_cast<std::size_t>(channels()));
    return readSamples(0, frameCount(), [&](std::span<const float> block) {
        samples.insert(samples.end(), block.begin(), block.end());
    }, error);
}

// The chunks before and after the data chunk stay as they are; the RIFF and data sizes follow
// the new data, which is padded to an even size as chunks are.
bool WavSound::writeWithData(std::uint64_t dataSize, const SaveFile::BlockWriter &data, const SaveFile::ByteSink &sink,
                             Text &error) const
{
    const std::uint64_t tailSize = m_layout.fileSize - m_layout.tailOffset;
    const std::uint64_t fileSize = m_layout.dataOffset + dataSize + dataSize % 2 + tailSize;
    if (fileSize - 8 > kLargestChunk) {
        error = VOX_TEXT("CoreTexts", "the sound is too long for a WAV file");
        return false;
    }
    std::uint64_t position = 0;
    const auto header = [&](std::span<const std::uint8_t> block) {
        std::vector<std::uint8_t> sizes(block.begin(), block.end());
        SetLittleEndianAt(sizes, position, 4, static_cast<std::uint32_t>(fileSize - 8));
        SetLittleEndianAt(sizes, position, m_layout.dataOffset - 4, static_cast<std::uint32_t>(dataSize));
        position += block.size();
        return sink(sizes);
    };
    std::uint64_t written = 0;
    const auto counted = [&](std::span<const std::uint8_t> block) {
        written += block.size();
        return sink(block);
    };
    if (!readBytes(0, m_layout.dataOffset, header, error) || !data(counted, error))
        return false;
    if (written != dataSize) {
        error = ChangedMeanwhile(m_path);
        return false;
    }
    const std::uint8_t pad[1] = {0};
    if (dataSize % 2 == 1 && !sink(pad))
        return false;
    return readBytes(m_layout.tailOffset, tailSize, sink, error);
}

// Blocks hold whole frames of the sound data: the data starts on a block's first byte.
bool WavSound::readBytes(std::uint64_t offset, std::uint64_t count, const SaveFile::ByteSink &sink, Text &error) const
{
    if (!m_bytes)
        return readFileBytes(offset, count, sink, error);
    const std::size_t block = kBlockBytes - kBlockBytes % m_layout.format.blockAlign;
    for (std::uint64_t done = 0; done < count;) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(block, count - done));
        if (!sink(std::span<const std::uint8_t>(*m_bytes).subspan(static_cast<std::size_t>(offset + done), part)))
            return false;
        done += part;
    }
    return true;
}

bool WavSound::readFileBytes(std::uint64_t offset, std::uint64_t count, const SaveFile::ByteSink &sink,
                             Text &error) const
{
    InputFile file;
    if (!file.open(m_path)) {
        error = file.errorString();
        return false;
    }
    // A time that could not be read leaves the size alone to tell.
    if (file.size() != m_stamp.size || (m_stamp.modifiedNs != 0 && !m_stamp.looksUnchanged(m_path))) {
        error = ChangedMeanwhile(m_path);
        return false;
    }
    if (!file.seek(offset)) {
        error = file.errorString();
        return false;
    }
    std::vector<std::uint8_t> buffer(kBlockBytes - kBlockBytes % m_layout.format.blockAlign);
    for (std::uint64_t done = 0; done < count;) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), count - done));
        std::size_t got = 0;
        if (!file.read(buffer.data(), part, got)) {
            error = file.errorString();
            return false;
        }
        if (got < part) { // the file shrank since its size was read
            error = ChangedMeanwhile(m_path);
            return false;
        }
        if (!sink(std::span<const std::uint8_t>(buffer.data(), part)))
            return false;
        done += part;
    }
    return true;
}

} // namespace vox
