/*
 * Opens an image file, measures it by seeking to its end, and then hands out its bytes in order.
 */
#include "burner/download/imagefile.h"

#include <limits>

namespace qb {

bool ImageFile::open(const std::filesystem::path &path)
{
    std::error_code error;
    // The error_code overload reports a missing path without throwing, and a directory is refused
    // here as well.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    m_stream.open(path, std::ios::binary);
    if (!m_stream)
        return false;
    m_stream.seekg(0, std::ios::end);
    const std::streamoff length = m_stream.tellg();
    m_stream.seekg(0, std::ios::beg);
    // 4294967295 bytes is the largest size accepted; one byte more sets the flag.
    m_tooLarge = length > 0 && std::uintmax_t(length) > std::numeric_limits<std::uint32_t>::max();
    if (length < 0 || m_tooLarge || !m_stream) {
        m_stream.close();
        return false;
    }
    m_size = std::uint32_t(length);
    return true;
}

bool ImageFile::read(std::uint8_t *buffer, std::uint32_t count)
{
    m_stream.read(reinterpret_cast<char *>(buffer), std::streamsize(count));
    return std::uint32_t(m_stream.gcount()) == count;
}

bool ImageFile::rewind()
{
    // A short read leaves the fail state set, and seekg would do nothing until it is cleared.
    m_stream.clear();
    m_stream.seekg(0, std::ios::beg);
    return bool(m_stream);
}

} // namespace qb
