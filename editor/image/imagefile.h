#pragma once

#include "common/fileerrortext.h"
#include "common/savefile.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vox {

class InputFile;

// The image file while it is written: random-access writes at flash offsets, copies of other
// files in bounded chunks, fills. Bytes never written read as 0x00. The image is written beside
// its path and takes the place of the previous image only on commit(), so a compile that stops
// part-way leaves the previous image as it was. A symbolic link at the path is replaced by the
// image, never written through.
class ImageFile
{
public:
    // Encoded sounds are copied through a buffer of this many bytes.
    static constexpr std::size_t kCopyChunk = 100000;

    // `device`: where the bytes go (tests fail it part-way); nullptr for the disk.
    bool create(const std::filesystem::path &path, SaveDevice *device = nullptr);
    // Puts the finished image in place of the previous one.
    bool commit();

    bool seek(std::uint64_t offset);
    bool write(std::span<const std::uint8_t> bytes);
    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    bool fill(std::uint8_t value, std::uint64_t count);
    // Appends the rest of `source` at the current position; `copied` receives its length.
    bool copyFrom(InputFile &source, std::uint64_t &copied);
    // The length of the file so far.
    std::uint64_t length() const { return m_file ? m_file->length() : 0; }

    const Text &errorString() const { return m_error; }

private:
    bool fail(const Text &action);

    std::unique_ptr<SaveFile> m_file;
    std::filesystem::path m_path;
    std::vector<std::uint8_t> m_copyChunk; // allocated once, reused by every copy
    Text m_error;
};

} // namespace vox
