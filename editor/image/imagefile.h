#pragma once

#include "common/fileerrortext.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vox {

// The image file while it is written: random-access writes at flash offsets, copies of other
// files in bounded chunks, fills. Bytes never written read as 0x00. A failure keeps what was
// written and leaves a readable error text.
class ImageFile
{
public:
    // Encoded sounds are copied through a buffer of this many bytes.
    static constexpr std::size_t kCopyChunk = 100000;

    ImageFile() = default;
    ~ImageFile();
    ImageFile(const ImageFile &) = delete;
    ImageFile &operator=(const ImageFile &) = delete;

    // Creates the file anew; an existing file is truncated.
    bool create(const std::filesystem::path &path);
    bool close();

    bool seek(std::uint64_t offset);
    bool write(std::span<const std::uint8_t> bytes);
    bool writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    bool fill(std::uint8_t value, std::uint64_t count);
    // Appends the whole of `source` at the current position; `copied` receives its length.
    bool copyFrom(const std::filesystem::path &source, std::uint64_t &copied);
    // The length of the file so far.
    bool length(std::uint64_t &length);

    const std::string &errorString() const { return m_error; }

private:
    bool fail(const std::string &action, const std::filesystem::path &path);

    std::FILE *m_file = nullptr;
    std::filesystem::path m_path;
    std::vector<std::uint8_t> m_copyChunk; // allocated once, reused by every copy
    std::string m_error;
};

} // namespace vox
