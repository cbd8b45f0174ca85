#pragma once

#include <cstdint>

namespace vox::codec {

// Writes bit fields, least significant bit first, into bytes the caller has made room for.
class BitWriter
{
public:
    explicit BitWriter(std::uint8_t *out) : m_out(out) {}
    ~BitWriter() { flush(); }

    void put(std::uint32_t value, int bits)
    {
        m_buffer |= std::uint64_t(value & ((1u << bits) - 1)) << m_count;
        m_count += bits;
        if (m_count >= 32) {
            for (int i = 0; i < 4; ++i)
                *m_out++ = static_cast<std::uint8_t>(m_buffer >> (8 * i));
            m_buffer >>= 32;
            m_count -= 32;
        }
    }

    // Writes what is left, the last byte padded with zero bits.
    void flush()
    {
        for (; m_count > 0; m_count -= 8) {
            *m_out++ = static_cast<std::uint8_t>(m_buffer);
            m_buffer >>= 8;
        }
        m_count = 0;
    }

private:
    std::uint8_t *m_out;
    std::uint64_t m_buffer = 0;
    int m_count = 0;
};

} // namespace vox::codec
