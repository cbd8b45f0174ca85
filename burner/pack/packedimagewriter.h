#pragma once

#include "burner/pack/packedimage.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vox {
class SaveFile;
}

namespace qb {

// Writes the packed image: the audio count and table, the converted clips back to back, and,
// when there are pictures, 0xFF up to the image start, the picture count and the pictures.
// Files are copied through one buffer, never held whole. The file is written whole or not at all.
class PackedImageWriter
{
public:
    struct Layout
    {
        std::uint32_t audioStart = 0; // the flash address of the file's first byte
        std::uint32_t imageStart = 0; // the flash address of the picture count
        packedimage::ClipTiming timing;
        int formatCode = packedimage::ApmFormatCode;
    };

    explicit PackedImageWriter(Layout layout);

    // `PackImageFile`: false when the file cannot be written, a converted file cannot be read,
    // a list is longer than a count can say, a clip would start where the module cannot play it,
    // or the pictures would start inside the audio data.
    bool Write(const std::vector<std::filesystem::path> &audioFiles,
               const std::vector<std::filesystem::path> &imageFiles, const std::filesystem::path &packedFile);

    const std::string &errorString() const { return m_error; }
    // After a refused Write: the index of the first clip that starts at or beyond AudioRangeEnd.
    std::optional<std::size_t> clipBeyondAudioRange() const { return m_clipBeyondRange; }

private:
    bool measureFiles(const std::vector<std::filesystem::path> &files, std::vector<std::uint64_t> &sizes);
    bool writeAudioTable(vox::SaveFile &out, const std::vector<std::uint64_t> &sizes);
    bool copyFile(vox::SaveFile &out, const std::filesystem::path &file, std::uint64_t expectedBytes);
    bool writeFill(vox::SaveFile &out, std::uint64_t bytes);
    bool writeCount(vox::SaveFile &out, std::size_t count);
    bool fail(std::string error);

    Layout m_layout;
    std::vector<char> m_buffer;
    std::string m_error;
    std::optional<std::size_t> m_clipBeyondRange;
};

} // namespace qb
