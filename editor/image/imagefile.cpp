#include "editor/image/imagefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace vox {
namespace {

struct FileCloser
{
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

} // namespace

ImageFile::~ImageFile()
{
    if (m_file)
        std::fclose(m_file);
}

bool ImageFile::fail(const std::string &action, const std::filesystem::path &path)
{
    m_error = FileErrorText(action, path, errno);
    return false;
}

bool ImageFile::create(const std::filesystem::path &path)
{
    close();
    m_path = path;
    errno = 0;
    m_file = std::fopen(path.string().c_str(), "w+b");
    return m_file ? true : fail("Cannot create the image", path);
}

bool ImageFile::close()
{
    if (!m_file)
        return true;
    errno = 0;
    const bool closed = std::fclose(m_file) == 0;
    m_file = nullptr;
    return closed ? true : fail("Cannot write the image", m_path);
}

bool ImageFile::seek(std::uint64_t offset)
{
    errno = 0;
    return std::fseek(m_file, static_cast<long>(offset), SEEK_SET) == 0 ? true : fail("Cannot write the image", m_path);
}

bool ImageFile::write(std::span<const std::uint8_t> bytes)
{
    errno = 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        return fail("Cannot write the image", m_path);
    return true;
}

bool ImageFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    return seek(offset) && write(bytes);
}

bool ImageFile::fill(std::uint8_t value, std::uint64_t count)
{
    const std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::uint64_t>(count, 65536)), value);
    while (count > 0) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(count, block.size()));
        if (!write(std::span(block).first(part)))
            return false;
        count -= part;
    }
    return true;
}

bool ImageFile::copyFrom(const std::filesystem::path &source, std::uint64_t &copied)
{
    copied = 0;
    errno = 0;
    FileHandle input(std::fopen(source.string().c_str(), "rb"));
    if (!input)
        return fail("Cannot open", source);
    std::vector<std::uint8_t> &chunk = m_copyChunk;
    chunk.resize(kCopyChunk);
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), input.get());
        if (got > 0 && !write(std::span(chunk).first(got)))
            return false;
        copied += got;
        if (got < chunk.size())
            break;
    }
    return std::ferror(input.get()) ? fail("Cannot read", source) : true;
}

bool ImageFile::length(std::uint64_t &length)
{
    errno = 0;
    if (std::fseek(m_file, 0, SEEK_END) != 0)
        return fail("Cannot write the image", m_path);
    const long end = std::ftell(m_file);
    if (end < 0)
        return fail("Cannot write the image", m_path);
    length = static_cast<std::uint64_t>(end);
    return true;
}

} // namespace vox
