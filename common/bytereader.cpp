/*
 * Every read goes through take(), which checks the length and moves the position; the read
 * functions then only decode. A failed read leaves the caller's value untouched, and the failed
 * flag stays set, so a caller may check once after several reads.
 */
#include "common/bytereader.h"

namespace vox {

ByteReader::ByteReader(std::span<const std::uint8_t> bytes)
    : m_bytes(bytes)
{
}

bool ByteReader::take(std::size_t count, const std::uint8_t *&start)
{
    // Compared with what remains, not by adding to the position, which could overflow for a huge
    // count read from a damaged file.
    if (count > remaining()) {
        m_failed = true;
        return false;
    }
    start = m_bytes.data() + m_position;
    m_position += count;
    return true;
}

std::uint64_t ByteReader::readLittleEndian(const std::uint8_t *start, int size) const
{
    std::uint64_t value = 0;
    // Starts at the last, most significant byte: 34 12 gives 0x12, then 0x1234.
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | start[i];
    return value;
}

bool ByteReader::readU8(std::uint8_t &value)
{
    const std::uint8_t *start = nullptr;
    if (!take(1, start))
        return false;
    value = *start;
    return true;
}

bool ByteReader::readU16(std::uint16_t &value)
{
    const std::uint8_t *start = nullptr;
    if (!take(2, start))
        return false;
    value = static_cast<std::uint16_t>(readLittleEndian(start, 2));
    return true;
}

bool ByteReader::readU32(std::uint32_t &value)
{
    const std::uint8_t *start = nullptr;
    if (!take(4, start))
        return false;
    value = static_cast<std::uint32_t>(readLittleEndian(start, 4));
    return true;
}

bool ByteReader::readI32(std::int32_t &value)
{
    std::uint32_t raw = 0;
    if (!readU32(raw))
        return false;
    // Keeps the bit pattern as two's complement: FF FF FF FF reads as -1.
    value = static_cast<std::int32_t>(raw);
    return true;
}

bool ByteReader::readU64(std::uint64_t &value)
{
    const std::uint8_t *start = nullptr;
    if (!take(8, start))
        return false;
    value = readLittleEndian(start, 8);
    return true;
}

bool ByteReader::readBytes(std::size_t count, std::string &value)
{
    const std::uint8_t *start = nullptr;
    if (!take(count, start))
        return false;
    value.assign(reinterpret_cast<const char *>(start), count);
    return true;
}

bool ByteReader::skip(std::size_t count)
{
    const std::uint8_t *start = nullptr;
    return take(count, start);
}

} // namespace vox
