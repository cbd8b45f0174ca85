#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vox {

// Reads little-endian values from a byte buffer. Every read checks the bytes that remain:
// a read past the end fails, leaves the position where it was and sets the failed flag.
class ByteReader
{
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes);

    bool readU8(std::uint8_t &value);
    bool readU16(std::uint16_t &value);
    bool readU32(std::uint32_t &value);
    bool readI32(std::int32_t &value);
    bool readU64(std::uint64_t &value);
    // Reads exactly `count` bytes; fails before allocating when fewer remain.
    bool readBytes(std::size_t count, std::string &value);
    bool skip(std::size_t count);

    std::size_t position() const { return m_position; }
    std::size_t remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return remaining() == 0; }
    bool failed() const { return m_failed; }

private:
    bool take(std::size_t count, const std::uint8_t *&start);
    std::uint64_t readLittleEndian(const std::uint8_t *start, int size) const;

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_position = 0;
    bool m_failed = false;
};

} // namespace vox
