/*
 * Reads WAV files into 16-bit mono samples, or checks them without converting. One chunk walk,
 * written as a template, serves bytes in memory and open files alike: it checks the format chunk,
 * stops at the first data chunk and fills a layout. The conversion then relies on that layout,
 * whose block size is not 0 and whose data lies inside the file. Integer samples are brought to a
 * common 32-bit scale before they are mixed and rounded, so the sample sizes share one path.
 * Errors are passed up as texts, and the file's name is put in front of what the chunk walk
 * reports.
 */
#include "common/wavreader.h"

#include "common/pathtext.h"
#include "common/wavformat.h"

#include "common/bytereader.h"
#include "common/fileread.h"
#include "common/inputfile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

namespace vox {

namespace {

constexpr std::uint16_t kFormatPcm = WavFormat::kPcm;
constexpr std::uint16_t kFormatFloat = WavFormat::kFloat;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
// The highest sample rate accepted, in Hz; it also keeps the rate well inside the int that
// WavAudio receives.
constexpr std::uint32_t kHighestRate = 1000000;
// What a streaming writer leaves in the data chunk's size when it cannot go back to set it.
constexpr std::uint32_t kOpenSizes[] = {0, 0xFFFFFFFF};
// The most of a format chunk the reader needs: the extensible format with its sub-format.
constexpr std::size_t kFormatBytes = 64;

// Accepts just the formats that the sample functions can decode. They do not check again:
// ConvertSamples divides by blockAlign, and IntegerSampleAt takes any size other than 8, 16 or 24
// bits as 32.
bool ParseFormat(std::span<const std::uint8_t> chunk, WavFormat &format, Text &error)
{
    ByteReader reader(chunk);
    // Read to move the reader on to the block size; its value is not checked.
    std::uint32_t byteRate = 0;
    if (!reader.readU16(format.tag) || !reader.readU16(format.channels) || !reader.readU32(format.sampleRate) ||
        !reader.readU32(byteRate) || !reader.readU16(format.blockAlign) || !reader.readU16(format.bitsPerSample)) {
        error = VOX_TEXT("CoreTexts", "the format chunk is too short");
        return false;
    }
    format.validBits = format.bitsPerSample;
    if (format.tag == kFormatExtensible) {
        // cbSize, valid bits, channel mask, then the sub-format GUID whose first two bytes are the tag.
        std::uint16_t extraSize = 0, validBits = 0, subFormat = 0;
        std::uint32_t channelMask = 0;
        // 22 bytes are the valid bits (2), the channel mask (4) and the sub-format GUID (16).
        if (!reader.readU16(extraSize) || extraSize < 22 || !reader.readU16(validBits) ||
            !reader.readU32(channelMask) || !reader.readU16(subFormat)) {
            error = VOX_TEXT("CoreTexts", "the extensible format chunk is too short");
            return false;
        }
        // From here on an extensible file is treated like a plain one, so its sub-format must pass
        // the same checks below.
        format.tag = subFormat;
        // 0 (unstated) or more than the container: every stored bit counts.
        if (validBits > 0 && validBits < format.bitsPerSample)
            format.validBits = validBits;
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
    // Two channels of 16 bits need 2 * 16 / 8 = 4 bytes. Reading the second channel depends on
    // this match, as it lies one sample's size behind the first.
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

// The bytes of a file in memory, for the chunk parser.
struct MemoryBytes
{
    std::span<const std::uint8_t> bytes;

    std::uint64_t size() const { return bytes.size(); }
    // A read past the end succeeds with fewer bytes, or none, so callers check the size of `out`.
    bool read(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t> &out, Text &) const
    {
        // The offset is held to the size first, so the subtraction below cannot wrap around.
        const std::size_t from = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes.size()));
        const auto start = bytes.begin() + static_cast<std::ptrdiff_t>(from);
        out.assign(start, start + static_cast<std::ptrdiff_t>(std::min(count, bytes.size() - from)));
        return true;
    }
};

// The bytes of an open file, read as the chunk parser asks for them.
struct FileBytes
{
    InputFile &file;

    std::uint64_t size() const { return file.size(); }
    bool read(std::uint64_t offset, std::size_t count, std::vector<std::uint8_t> &out, Text &error) const
    {
        out.resize(count);
        std::size_t got = 0;
        if (!file.seek(offset) || !file.read(out.data(), count, got)) {
            error = file.errorString();
            return false;
        }
        // Cut to what was really read, so that a short read looks the same to the parser as one
        // from memory.
        out.resize(got);
        return true;
    }
};

std::uint32_t LittleEndian32(const std::uint8_t *p)
{
    // Each byte is widened before its shift, so a high byte of 0x80 or more does not run into an
    // int's sign bit. The bytes 10 27 00 00 give 10000.
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

bool IsChunkName(const std::uint8_t *p)
{
    return std::all_of(p, p + 4, [](std::uint8_t c) { return c >= 0x20 && c <= 0x7E; });
}

// Where the chunk after one that ends at `end` begins. A chunk of odd size is followed by a pad
// byte, but some writers leave it out: then the next chunk's name starts at once, where a pad
// byte (0) cannot be part of a name.
template<typename Bytes>
bool NextChunkAt(const Bytes &bytes, std::uint64_t end, std::uint64_t size, std::uint64_t &next, Text &error)
{
    // Callers pass an `end` that lies within the file, so the result does not pass the file's end
    // either.
    next = end;
    if (size % 2 == 0 || end >= bytes.size())
        return true;
    std::vector<std::uint8_t> ahead;
    // Five bytes cover both readings: a name that starts at once, and a name behind a pad byte.
    if (!bytes.read(end, 5, ahead, error))
        return false;
    // The pad byte counts as left out when a name fits at the first byte but not at the second.
    // Where both fit, or fewer than five bytes remain, the pad byte is taken to be there.
    const bool padLeftOut = ahead.size() == 5 && IsChunkName(ahead.data()) && !IsChunkName(ahead.data() + 1);
    next = padLeftOut ? end : end + 1;
    return true;
}

Text CutShort(const std::string &id, std::uint64_t size, std::uint64_t remaining)
{
    //: %1 is the chunk's four-letter name, %2 and %3 are numbers of bytes
    return VOX_TEXT("CoreTexts", "the file is cut short: the \"%1\" chunk needs %2 bytes, %3 remain")
        .arg(id)
        .arg(size)
        .arg(remaining);
}

// The data chunk whose contents start at `position`, with the size it states.
template<typename Bytes>
bool DataLayout(const Bytes &bytes, std::uint64_t position, std::uint32_t statedSize, const WavFormat *format,
                WavLayout &layout, Text &error)
{
    // `position` is just behind a chunk header that was read in full, so this cannot wrap around.
    const std::uint64_t remaining = bytes.size() - position;
    const bool open = std::find(std::begin(kOpenSizes), std::end(kOpenSizes), statedSize) != std::end(kOpenSizes);
    if (!open && statedSize > remaining) {
        error = CutShort("data", statedSize, remaining);
        return false;
    }
    if (!format) {
        error = VOX_TEXT("CoreTexts", "the sound data comes before its format");
        return false;
    }
    // An open size takes in the rest of the file, so chunks that follow the sound would count as
    // sound too.
    const std::uint64_t size = open ? remaining : statedSize;
    // Less than one frame is no sound; a larger size with a broken last frame passes, and
    // ConvertSamples drops the remainder.
    if (size < format->blockAlign) {
        error = VOX_TEXT("CoreTexts", "the file holds no sound");
        return false;
    }
    layout.format = *format;
    layout.dataOffset = position;
    layout.dataSize = size;
    layout.fileSize = bytes.size();
    // For an odd size of 5 at offset 44 in a file of 50 bytes, the data ends at 49 and the tail
    // begins at 50, the file's end.
    return NextChunkAt(bytes, position + size, size, layout.tailOffset, error);
}

// Walks the chunks in file order and returns at the first "data" chunk, so the format has to come
// before it and whatever follows is not checked.
template<typename Bytes>
bool LayoutOf(const Bytes &bytes, WavLayout &layout, Text &error)
{
    std::vector<std::uint8_t> header;
    if (!bytes.read(0, 12, header, error))
        return false;
    // The size stated in the RIFF header (bytes 4 to 7) is not looked at; the real file size sets
    // the limits.
    if (header.size() < 12 || std::memcmp(header.data(), "RIFF", 4) != 0 ||
        std::memcmp(header.data() + 8, "WAVE", 4) != 0) {
        error = bytes.size() == 0 ? VOX_TEXT("CoreTexts", "the file is empty")
                                  : VOX_TEXT("CoreTexts", "not a WAV file (no RIFF/WAVE header)");
        return false;
    }
    WavFormat format;
    bool haveFormat = false;
    std::uint64_t position = 12;
    // Each round moves on by at least the 8 bytes of a chunk header, so the walk ends even when
    // chunks are empty.
    while (position < bytes.size()) {
        if (!bytes.read(position, 8, header, error))
            return false;
        if (header.size() < 8) {
            error = VOX_TEXT("CoreTexts", "the file is cut short inside a chunk header");
            return false;
        }
        const std::string id(header.begin(), header.begin() + 4);
        const std::uint32_t size = LittleEndian32(header.data() + 4);
        position += 8;
        // Handled before the size check below, because a data chunk may state an open size that is
        // larger than the file.
        if (id == "data")
            return DataLayout(bytes, position, size, haveFormat ? &format : nullptr, layout, error);
        if (size > bytes.size() - position) {
            error = CutShort(id, size, bytes.size() - position);
            return false;
        }
        if (id == "fmt ") {
            std::vector<std::uint8_t> chunk;
            // The cap keeps a format chunk that states a huge size from being read whole; the walk
            // still steps over its full size.
            if (!bytes.read(position, std::min<std::size_t>(size, kFormatBytes), chunk, error) ||
                !ParseFormat(chunk, format, error))
                return false;
            haveFormat = true;
        }
        if (!NextChunkAt(bytes, position + size, size, position, error))
            return false;
    }
    // Reached when the chunks ended without a "data" chunk.
    error = haveFormat ? VOX_TEXT("CoreTexts", "the file holds no sound data") : VOX_TEXT("CoreTexts", "the file has no format chunk");
    return false;
}

// An integer sample scaled to the full 32-bit range, the bits the format does not count cleared.
std::int64_t IntegerSampleAt(const std::uint8_t *p, const WavFormat &format)
{
    std::int64_t value = 0;
    switch (format.bitsPerSample) {
    case 8:
        // 8-bit samples are unsigned with silence at 128: 0 becomes -2147483648 and 255 becomes
        // 2130706432.
        value = (std::int64_t(p[0]) - 128) << 24;
        break;
    case 16:
        value = std::int64_t(std::int16_t(p[0] | (p[1] << 8))) << 16;
        break;
    case 24:
        // The three bytes go to the top of the 32 bits, so the cast takes the sign from the
        // sample's own high bit: FF FF FF gives -256, which is -1 in 24 bits.
        value = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 24);
        break;
    default:
        value = std::int32_t(LittleEndian32(p));
        break;
    }
    // Samples sit at the top of the 32 bits, so the uncounted bits are the lowest: 24 valid bits
    // clear the low 8, and 12 valid bits in a 16-bit sample clear the low 20.
    if (format.validBits > 0 && format.validBits < format.bitsPerSample)
        value &= ~((std::int64_t(1) << (32 - format.validBits)) - 1);
    return value;
}

// The bytes are put together as an integer and copied into the float, which works on any byte
// order and at any address.
double FloatSampleAt(const std::uint8_t *p, const WavFormat &format)
{
    double value = 0;
    if (format.bitsPerSample == 32) {
        const std::uint32_t bits = LittleEndian32(p);
        float f = 0;
        std::memcpy(&f, &bits, 4);
        value = f;
    } else {
        std::uint64_t bits = 0;
        for (int i = 7; i >= 0; --i)
            bits = bits << 8 | p[i];
        std::memcpy(&value, &bits, 8);
    }
    // NaN has to go before WavSampleAt clamps and rounds, as neither gives a usable number for it.
    if (std::isnan(value))
        return 0;
    return std::isinf(value) ? std::copysign(1.0, value) : value;
}

// Adds half a step before the shift, so the result is the nearest value, with halves going up. The
// clamp is needed at the top: 2147483647 rounds to 32768 at a shift of 16 and is held to 32767.
std::int16_t ToSixteenBits(std::int64_t fullScale, int shift)
{
    const std::int64_t rounded = (fullScale + (std::int64_t(1) << (shift - 1))) >> shift;
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(rounded, -32768, 32767));
}

void ConvertSamples(std::span<const std::uint8_t> data, const WavFormat &format, WavAudio &audio)
{
    // Whole frames only; bytes left over at the end are ignored.
    const std::size_t frames = data.size() / format.blockAlign;
    audio.samples.resize(frames);
    // Samples with fewer than 16 valid bits cannot take this short way, because their uncounted
    // bits must still be cleared.
    if (format.tag == kFormatPcm && format.bitsPerSample == 16 && format.validBits == 16 && format.channels == 1) {
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(audio.samples.data(), data.data(), frames * 2); // already our layout
        } else {
            for (std::size_t i = 0; i < frames; ++i)
                audio.samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
        }
        return;
    }
    const int bytesPerSample = format.bitsPerSample / 8;
    // A shift of 17 instead of 16 halves the sum of two channels within the same rounding: 16-bit
    // samples of 100 and 201 give 151. The 64-bit sum cannot overflow.
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t *frame = data.data() + i * format.blockAlign;
        if (format.channels == 1)
            audio.samples[i] = ToSixteenBits(WavSampleAt(frame, format), 16);
        else // the mean of the two channels
            audio.samples[i] =
                ToSixteenBits(WavSampleAt(frame, format) + WavSampleAt(frame + bytesPerSample, format), 17);
    }
}

bool ParseSamples(std::span<const std::uint8_t> bytes, WavAudio &audio, Text &error)
{
    WavLayout layout;
    if (!ParseWavLayout(bytes, layout, error))
        return false;
    audio.sampleRate = static_cast<int>(layout.format.sampleRate);
    // The layout was checked against these same bytes, so the part taken here lies inside them.
    // When parsing fails, `audio` is left as it was.
    ConvertSamples(bytes.subspan(static_cast<std::size_t>(layout.dataOffset), static_cast<std::size_t>(layout.dataSize)),
                   layout.format, audio);
    return true;
}

// Reads the file whole and converts its samples when `audio` is given; otherwise only its chunk
// headers and format are read and checked.
bool ReadFile(const std::filesystem::path &path, WavAudio *audio, Text &error)
{
    std::vector<std::uint8_t> bytes;
    InputFile file;
    WavLayout layout;
    bool parsed = false;
    // Errors from opening or reading the file whole return at once as they are; those found while
    // parsing go on to get the path in front.
    if (audio) {
        if (!ReadWholeFile(path, bytes, error))
            return false;
        parsed = ParseSamples(bytes, *audio, error);
    } else {
        if (!file.open(path)) {
            error = file.errorString();
            return false;
        }
        // A file too large to be read whole for the compile is refused as the compile would.
        if (file.size() > kLargestWholeFile)
            return ReadWholeFile(path, bytes, error);
        parsed = ReadWavLayout(file, layout, error);
    }
    // The reason goes in as a nested text, not as a string, so it is translated along with the
    // message around it.
    if (!parsed) {
        //: %1 is a file, %2 what is wrong with it
        error = VOX_TEXT("CoreTexts", "%1: %2").arg(Utf8FromPath(path)).arg(error);
        return false;
    }
    return true;
}

} // namespace

std::int64_t WavSampleAt(const std::uint8_t *p, const WavFormat &format)
{
    if (format.tag == kFormatPcm)
        return IntegerSampleAt(p, format);
    // Clamping first keeps the result within 32 bits: 1.0 becomes 2147483647 and -1.0 becomes
    // -2147483647.
    return std::llround(std::clamp(FloatSampleAt(p, format), -1.0, 1.0) * 2147483647.0);
}

double WavSampleValue(const std::uint8_t *p, const WavFormat &format)
{
    // Dividing by 2^31 maps the lowest sample to exactly -1.0; a 16-bit sample of 16384 reads as
    // 0.5.
    if (format.tag == kFormatPcm)
        return double(IntegerSampleAt(p, format)) / 2147483648.0;
    return FloatSampleAt(p, format);
}

bool ParseWavLayout(std::span<const std::uint8_t> bytes, WavLayout &layout, Text &error)
{
    return LayoutOf(MemoryBytes{bytes}, layout, error);
}

bool ReadWavLayout(InputFile &file, WavLayout &layout, Text &error)
{
    return LayoutOf(FileBytes{file}, layout, error);
}

bool WavReader::Parse(std::span<const std::uint8_t> bytes, WavAudio &audio, Text &error)
{
    return ParseSamples(bytes, audio, error);
}

bool WavReader::Read(const std::filesystem::path &path, WavAudio &audio, Text &error)
{
    return ReadFile(path, &audio, error);
}

bool WavReader::Check(const std::filesystem::path &path, Text &error)
{
    // Without a place for the samples, ReadFile parses just the layout, so a long file within the
    // size limit is checked without being loaded.
    return ReadFile(path, nullptr, error);
}

} // namespace vox
