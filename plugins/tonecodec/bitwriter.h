#pragma once

#include <cstdint>
#include <vector>

namespace vox::codec {

// Appends bit fields to a byte vector, least significant bit first.
class BitWriter
{
public:
    explicit BitWriter(std::vector<std::uint8_t> &out) : m_out(out) {}
    ~BitWriter() { flush(); }

    void put(std::uint32_t value, int bits)
    {
        m_buffer |= std::uint64_t(value & ((1u << bits) - 1)) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_out.push_back(static_cast<std::uint8_t>(m_buffer));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }

    // Pads the last byte with zero bits.
    void flush()
    {
        if (m_count > 0)
            m_out.push_back(static_cast<std::uint8_t>(m_buffer));
        m_buffer = 0;
        m_count = 0;
    }

private:
    std::vector<std::uint8_t> &m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

} // namespace vox::codec
