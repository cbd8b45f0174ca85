#include "plugins/picturekit/picturedecoder.h"

#include "common/fileread.h"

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
    if (width <= 0 || height <= 0 || width > MaxSide || height > MaxSide
        || std::int64_t(width) * height > MaxPixels) {
        error = "the picture is too large (" + std::to_string(width) + " x " + std::to_string(height) + " pixels)";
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
    if (!ReadWholeFile(path, bytes, error, MaxFileBytes))
        return false;
    if (!Decode(bytes, picture, error)) {
        error = path.string() + ": " + error;
        return false;
    }
    return true;
}

} // namespace vox::picture
