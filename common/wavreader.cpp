#include "common/wavreader.h"

#include "common/pathtext.h"
#include "common/wavformat.h"

#include "common/bytereader.h"
#include "common/fileread.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vox {

namespace {

constexpr std::uint16_t kFormatPcm = WavFormat::kPcm;
constexpr std::uint16_t kFormatFloat = WavFormat::kFloat;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr std::uint32_t kHighestRate = 1000000;

bool ParseFormat(std::span<const std::uint8_t> chunk, WavFormat &format, Text &error)
{
    ByteReader reader(chunk);
    std::uint32_t byteRate = 0;
    if (!reader.readU16(format.tag) || !reader.readU16(format.channels) || !reader.readU32(format.sampleRate) ||
        !reader.readU32(byteRate) || !reader.readU16(format.blockAlign) || !reader.readU16(format.bitsPerSample)) {
        error = VOX_TEXT("CoreTexts", "the format chunk is too short");
        return false;
    }
    if (format.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the tag.
        std::uint16_t extraSize = 0, validBits = 0, subFormat = 0;
        std::uint32_t channelMask = 0;
        if (!reader.readU16(extraSize) || extraSize < 22 || !reader.readU16(validBits) ||
            !reader.readU32(channelMask) || !reader.readU16(subFormat)) {
            error = VOX_TEXT("CoreTexts", "the extensible format chunk is too short");
            return false;
        }
        format.tag = subFormat;
    }
    if (format.tag != kFormatPcm && format.tag != kFormatFloat) {
        //: %1 is the number of a WAV coding
        error = VOX_TEXT("CoreTexts", "compressed WAV (format %1) is not supported; save it as PCM").arg(format.tag);
        return false;
    }
    const bool integerBits = format.tag == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 ||
                                                          format.bitsPerSample == 24 || format.bitsPerSample == 32);
    const bool floatBits = format.tag == kFormatFloat && (format.bitsPerSample == 32 || format.bitsPerSample == 64);
    if (!integerBits && !floatBits) {
        error = VOX_TEXT("CoreTexts", "%1-bit samples are not supported").arg(format.bitsPerSample);
        return false;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = VOX_TEXT("CoreTexts", "%1 channels are not supported (one or two)").arg(format.channels);
        return false;
    }
    if (format.blockAlign != format.channels * format.bitsPerSample / 8) {
        error = VOX_TEXT("CoreTexts", "the block size does not match the sample format");
        return false;
    }
    if (format.sampleRate == 0 || format.sampleRate > kHighestRate) {
        error = VOX_TEXT("CoreTexts", "the sample rate %1 Hz is not usable").arg(format.sampleRate);
        return false;
    }
    return true;
}

std::int16_t ToSixteenBits(std::int64_t fullScale, int shift)
{
    const std::int64_t rounded = (fullScale + (std::int64_t(1) << (shift - 1))) >> shift;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(rounded, -32768, 32767));
}

void ConvertSamples(std::span<const std::uint8_t> data, const WavFormat &format, WavAudio &audio)
{
    const std::size_t frames = data.size() / format.blockAlign;
    audio.samples.resize(frames);
    if (format.tag == kFormatPcm && format.bitsPerSample == 16 && format.channels == 1) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(audio.samples.data(), data.data(), frames * 2); // already our layout
        } else {
            for (std::size_t i = 0; i < frames; ++i)
                audio.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        }
        return;
    }
    const int bytesPerSample = format.bitsPerSample / 8;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t *frame = data.data() + i * format.blockAlign;
        if (format.channels == 1)
            audio.samples[i] = ToSixteenBits(WavSampleAt(frame, format), 16);
        else // the mean of the two channels
            audio.samples[i] =
                ToSixteenBits(WavSampleAt(frame, format) + WavSampleAt(frame + bytesPerSample, format), 17);
    }
}

// Parses the file's chunks; the samples are converted only when `audio` is given.
bool ParseChunks(std::span<const std::uint8_t> bytes, WavAudio *audio, Text &error)
{
    WavLayout layout;
    if (!ParseWavLayout(bytes, layout, error))
        return false;
    if (audio) {
        audio->sampleRate = static_cast<int>(layout.format.sampleRate);
        ConvertSamples(bytes.subspan(layout.dataOffset, layout.dataSize), layout.format, *audio);
    }
    return true;
}

bool ReadFile(const std::filesystem::path &path, WavAudio *audio, Text &error)
{
    std::vector<std::uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, error))
        return false;
    if (!ParseChunks(bytes, audio, error)) {
        //: %1 is a file, %2 what is wrong with it
        error = VOX_TEXT("CoreTexts", "%1: %2").arg(Utf8FromPath(path)).arg(error);
        return false;
    }
    return true;
}

} // namespace

std::int64_t WavSampleAt(const std::uint8_t *p, const WavFormat &format)
{
    switch (format.bitsPerSample) {
    case 8:
        return (std::int64_t(p[0]) - 128) << 24;
    case 16:
        return std::int64_t(std::int16_t(p[0] | (p[1] << 8))) << 16;
    case 24:
        return std::int64_t(std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                         std::uint32_t(p[2]) << 24));
    case 32:
        if (format.tag == kFormatPcm)
            return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                std::uint32_t(p[3]) << 24);
        [[fallthrough]];
    default: {
        double value = 0;
        if (format.bitsPerSample == 32) {
            float f = 0;
            std::uint32_t bits = std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                                 std::uint32_t(p[3]) << 24;
            std::memcpy(&f, &bits, 4);
            value = f;
        } else {
            std::uint64_t bits = 0;
            for (int i = 7; i >= 0; --i)
                bits = bits << 8 | p[i];
            std::memcpy(&value, &bits, 8);
        }
        if (!(value == value)) // NaN
            return 0;
        return std::llround(std::clamp(value, -1.0, 1.0) * 2147483647.0);
    }
    }
}

bool ParseWavLayout(std::span<const std::uint8_t> bytes, WavLayout &layout, Text &error)
{
    ByteReader reader(bytes);
    std::string riff, wave;
    std::uint32_t riffSize = 0;
    if (!reader.readBytes(4, riff) || !reader.readU32(riffSize) || !reader.readBytes(4, wave) || riff != "RIFF" ||
        wave != "WAVE") {
        error = bytes.empty() ? VOX_TEXT("CoreTexts", "the file is empty")
                              : VOX_TEXT("CoreTexts", "not a WAV file (no RIFF/WAVE header)");
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    while (!reader.atEnd()) {
        std::string id;
        std::uint32_t size = 0;
        if (!reader.readBytes(4, id) || !reader.readU32(size)) {
            error = VOX_TEXT("CoreTexts", "the file is cut short inside a chunk header");
            return false;
        }
        if (size > reader.remaining()) {
            //: %1 is the chunk's four-letter name, %2 and %3 are numbers of bytes
            error = VOX_TEXT("CoreTexts", "the file is cut short: the \"%1\" chunk needs %2 bytes, %3 remain")
                        .arg(id)
                        .arg(size)
                        .arg(reader.remaining());
            return false;
        }
        const auto chunk = bytes.subspan(reader.position(), size);
        if (id == "fmt ") {
            if (!ParseFormat(chunk, format, error))
                return false;
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = VOX_TEXT("CoreTexts", "the sound data comes before its format");
                return false;
            }
            if (chunk.size() < format.blockAlign) {
                error = VOX_TEXT("CoreTexts", "the file holds no sound");
                return false;
            }
            layout.format = format;
            layout.dataOffset = reader.position();
            layout.dataSize = size;
            return true;
        }
        reader.skip(size);
        if (size % 2 == 1)
            reader.skip(1); // chunks are padded to even sizes; a missing pad at the very end is harmless
    }
    error = haveFormat ? VOX_TEXT("CoreTexts", "the file holds no sound data") : VOX_TEXT("CoreTexts", "the file has no format chunk");
    return false;
}

bool WavReader::Parse(std::span<const std::uint8_t> bytes, WavAudio &audio, Text &error)
{
    return ParseChunks(bytes, &audio, error);
}

bool WavReader::Read(const std::filesystem::path &path, WavAudio &audio, Text &error)
{
    return ReadFile(path, &audio, error);
}

bool WavReader::Check(const std::filesystem::path &path, Text &error)
{
    return ReadFile(path, nullptr, error);
}

} // namespace vox
