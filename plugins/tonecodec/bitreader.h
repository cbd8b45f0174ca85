#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace vox::codec {

// Reads bit fields least significant bit first. The caller checks the size beforehand;
// reading past the end yields zero bits.
class BitReader
{
public:
    explicit BitReader(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    std::uint32_t get(int bits)
    {
        while (m_count < bits) {
            const std::uint64_t byte = m_next < m_bytes.size() ? m_bytes[m_next] : 0;
            ++m_next;
            m_buffer |= byte << m_count;
            m_count += 8;
        }
        const std::uint32_t value = static_cast<std::uint32_t>(m_buffer & ((1u << bits) - 1));
        m_buffer >>= bits;
        m_count -= bits;
        return value;
    }

    std::int32_t getSigned(int bits)
    {
        const std::uint32_t value = get(bits);
        const std::uint32_t sign = 1u << (bits - 1);
        return static_cast<std::int32_t>(value ^ sign) - static_cast<std::int32_t>(sign);
    }

private:
    std::span<const std::uint8_t> m_bytes;
    std::size_t m_next = 0;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

} // namespace vox::codec
