#pragma once

#include "plugins/picturekit/picture.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace vox::picture {

// Decodes JPEG, BMP, PNG and GIF files (a GIF's first frame). Other formats the decoding library
// knows are refused, and so is a picture too large to hold in memory comfortably.
class PictureDecoder
{
public:
    static constexpr int MaxSide = 16384;
    static constexpr std::int64_t MaxPixels = std::int64_t(1) << 26; // 64 Mpx: 256 MiB decoded

    static bool Decode(std::span<const std::uint8_t> bytes, Picture &picture, std::string &error);
    static bool DecodeFile(const std::filesystem::path &path, Picture &picture, std::string &error);

    // "JPEG", "BMP", "PNG", "GIF", or nullptr when the bytes start like none of them.
    static const char *FormatName(std::span<const std::uint8_t> bytes);

    struct Size
    {
        std::int64_t width = 0;
        std::int64_t height = 0;
    };
    // The width and height the file's own header gives, read without decoding anything; nothing
    // when the header cannot be found.
    static std::optional<Size> DeclaredSize(std::span<const std::uint8_t> bytes);
};

} // namespace vox::picture
