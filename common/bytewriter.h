/*
 * Collects bytes in one vector; the multi-byte integers all pass through putLittleEndian, which
 * fixes their order whatever the machine's own.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vox {

// Appends little-endian values to a growing byte buffer.
class ByteWriter
{
public:
    void putU8(std::uint8_t value) { m_bytes.push_back(value); }
    void putU16(std::uint16_t value) { putLittleEndian(value, 2); }
    // Only the low 24 bits are written: 0x12345678 becomes 78 56 34.
    void putU24(std::uint32_t value) { putLittleEndian(value, 3); }
    void putU32(std::uint32_t value) { putLittleEndian(value, 4); }
    void putI32(std::int32_t value) { putLittleEndian(static_cast<std::uint32_t>(value), 4); }
    void putBytes(std::string_view bytes) { m_bytes.insert(m_bytes.end(), bytes.begin(), bytes.end()); }
    void putFill(std::uint8_t value, std::size_t count) { m_bytes.insert(m_bytes.end(), count, value); }

    // The reference shows later writes too, but iterators and pointers taken from it may dangle
    // after the next put.
    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }
    std::vector<std::uint8_t> take() { return std::move(m_bytes); }
    std::size_t size() const { return m_bytes.size(); }

private:
    void putLittleEndian(std::uint64_t value, int size)
    {
        // Lowest byte first: 0x1234 with size 2 appends 34, then 12.
        for (int i = 0; i < size; ++i)
            m_bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    std::vector<std::uint8_t> m_bytes;
};

} // namespace vox
