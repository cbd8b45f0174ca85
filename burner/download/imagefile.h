#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace qb {

// The image file a worker streams, with its size as the 32-bit total.
class ImageFile
{
public:
    bool open(const std::filesystem::path &path);
    std::uint32_t size() const { return m_size; }
    // After a failed open: the file is there but longer than a 32-bit total can say.
    bool tooLarge() const { return m_tooLarge; }
    // Reads exactly `count` bytes; false when fewer arrive.
    bool read(std::uint8_t *buffer, std::uint32_t count);
    // Back to the first byte, to read the file again.
    bool rewind();
    void close() { m_stream.close(); }

private:
    std::ifstream m_stream;
    std::uint32_t m_size = 0;
    bool m_tooLarge = false;
};

} // namespace qb
