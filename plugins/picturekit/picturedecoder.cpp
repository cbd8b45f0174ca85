#include "plugins/picturekit/picturedecoder.h"

#include "common/fileread.h"
#include "common/pathtext.h"

#include <stb_image.h>

#include <algorithm>
#include <cstring>
#include <memory>

namespace vox::picture {

namespace {

bool StartsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> magic)
{
    return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
}

// Files larger than this are refused before they are read: no picture of ours comes near it.
constexpr std::uintmax_t MaxFileBytes = std::uintmax_t(256) << 20;

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count)
{
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

// The frame header (SOFn) of a JPEG: its height, then its width, after the marker's length and
// sample precision.
std::optional<PictureDecoder::Size> JpegSize(std::span<const std::uint8_t> bytes)
{
    std::size_t at = 2;
    while (at + 9 <= bytes.size() && bytes[at] == 0xFF) {
        const std::uint8_t marker = bytes[at + 1];
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
            return PictureDecoder::Size{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
        if (marker == 0xDA || marker == 0xD9)
            return std::nullopt; // the scan begins: no frame header before it
        at += 2 + BigEndian(bytes, at + 2, 2);
    }
    return std::nullopt;
}

// Every PNG chunk must lie inside the file. The decoding library grows its buffer to a chunk's
// declared length before reading it, so a 73-byte file declaring a 2 GiB chunk would make it ask
// for 2 GiB.
bool PngChunksFit(std::span<const std::uint8_t> bytes)
{
    std::size_t at = 8; // after the signature
    while (at + 8 <= bytes.size()) {
        const std::size_t length = BigEndian(bytes, at, 4);
        if (length > bytes.size() - at - 8)
            return false;
        if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0)
            return true;
        at += 12 + length; // length, type, data and CRC
    }
    return true; // a file cut short is the decoding library's to report
}

bool TooLarge(PictureDecoder::Size size)
{
    return size.width > PictureDecoder::MaxSide || size.height > PictureDecoder::MaxSide
        || size.width * size.height > PictureDecoder::MaxPixels;
}

std::string TooLargeText(std::int64_t width, std::int64_t height)
{
    return "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
}

} // namespace

const char *PictureDecoder::FormatName(std::span<const std::uint8_t> bytes)
{
    if (StartsWith(bytes, {0xFF, 0xD8, 0xFF}))
        return "JPEG";
    if (StartsWith(bytes, {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}))
        return "PNG";
    if (StartsWith(bytes, {'G', 'I', 'F', '8'}))
        return "GIF";
    if (StartsWith(bytes, {'B', 'M'}))
        return "BMP";
    return nullptr;
}

std::optional<PictureDecoder::Size> PictureDecoder::DeclaredSize(std::span<const std::uint8_t> bytes)
{
    const char *format = FormatName(bytes);
    const std::string name = format ? format : "";
    if (name == "PNG" && bytes.size() >= 24)
        return Size{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    if (name == "GIF" && bytes.size() >= 10)
        return Size{LittleEndian(bytes, 6, 2), LittleEndian(bytes, 8, 2)};
    if (name == "BMP" && bytes.size() >= 26 && LittleEndian(bytes, 14, 4) >= 40) {
        const auto height = std::int64_t(std::int32_t(LittleEndian(bytes, 22, 4))); // negative: top-down
        return Size{std::int32_t(LittleEndian(bytes, 18, 4)), height < 0 ? -height : height};
    }
    if (name == "JPEG")
        return JpegSize(bytes);
    return std::nullopt;
}

bool PictureDecoder::Decode(std::span<const std::uint8_t> bytes, Picture &picture, std::string &error)
{
    if (!FormatName(bytes)) {
        error = "not a JPEG, BMP, PNG or GIF picture";
        return false;
    }
    if (bytes.size() > std::size_t(INT32_MAX)) {
        error = "the picture file is too large";
        return false;
    }
    // Told from the header first: the decoding library reports a picture too large for it as an
    // "unknown image type".
    if (const std::optional<Size> declared = DeclaredSize(bytes); declared && TooLarge(*declared)) {
        error = TooLargeText(declared->width, declared->height);
        return false;
    }
    if (std::strcmp(FormatName(bytes), "PNG") == 0 && !PngChunksFit(bytes)) {
        error = "the picture is damaged: a part of it runs past the end of the file";
        return false;
    }
    const auto *data = reinterpret_cast<const stbi_uc *>(bytes.data());
    const int length = int(bytes.size());
    int width = 0;
    int height = 0;
    int channels = 0;
    // The size first, so a picture too large is refused before anything is allocated for it.
    if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
        error = std::string("the picture cannot be read: ") + stbi_failure_reason();
        return false;
    }
    if (width <= 0 || height <= 0 || TooLarge({width, height})) {
        error = TooLargeText(width, height);
        return false;
    }
    const std::unique_ptr<stbi_uc, void (*)(void *)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels) {
        error = std::string("the picture cannot be decoded: ") + stbi_failure_reason();
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.rgba.assign(pixels.get(), pixels.get() + std::size_t(width) * std::size_t(height) * 4);
    return true;
}

bool PictureDecoder::DecodeFile(const std::filesystem::path &path, Picture &picture, std::string &error)
{
    std::vector<std::uint8_t> bytes;
    if (!InEnglish(error, [&](Text &reason) { return ReadWholeFile(path, bytes, reason, MaxFileBytes); }))
        return false;
    if (!Decode(bytes, picture, error)) {
        error = Utf8FromPath(path) + ": " + error;
        return false;
    }
    return true;
}

} // namespace vox::picture
