/*
 * Wraps a SaveFile so that the image can be written at offsets, filled and appended to, with
 * failures turned into text in m_error. create() must come first, since the writing calls fail
 * without a file, and commit() ends the sequence.
 */
#include "editor/image/imagefile.h"

#include "common/inputfile.h"

#include <algorithm>
#include <vector>

namespace vox {

// Always returns false, so callers can return its result directly. m_file is null when create()
// was never called; the error number is then 0.
bool ImageFile::fail(const Text &action)
{
    // Something that is no file in the image's place is named for what it is.
    m_error = m_file && m_file->refused() ? m_file->errorString()
                                          : FileErrorText(action, m_path, m_file ? m_file->errorNumber() : 0);
    return false;
}

bool ImageFile::create(const std::filesystem::path &path, SaveDevice *device)
{
    m_path = path;
    m_error = {};
    // The image lies inside the project folder: a link in its place is replaced, not written through.
    m_file = std::make_unique<SaveFile>(path, device, SaveFile::Links::Replace);
    return m_file->open() ? true : fail(VOX_TEXT("CoreTexts", "Cannot create the image"));
}

bool ImageFile::commit()
{
    return m_file && m_file->commit() ? true : fail(VOX_TEXT("CoreTexts", "Cannot write the image"));
}

bool ImageFile::seek(std::uint64_t offset)
{
    return m_file && m_file->seek(offset) ? true : fail(VOX_TEXT("CoreTexts", "Cannot write the image"));
}

bool ImageFile::write(std::span<const std::uint8_t> bytes)
{
    return m_file && m_file->write(bytes) ? true : fail(VOX_TEXT("CoreTexts", "Cannot write the image"));
}

bool ImageFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes)
{
    return seek(offset) && write(bytes);
}

bool ImageFile::fill(std::uint8_t value, std::uint64_t count)
{
    // The block holds at most 65536 bytes, so a large fill goes out in pieces: 150000 bytes as
    // 65536, 65536 and 18928.
    const std::vector<std::uint8_t> block(static_cast<std::size_t>(std::min<std::uint64_t>(count, 65536)), value);
    while (count > 0) {
        const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(count, block.size()));
        if (!write(std::span(block).first(part)))
            return false;
        count -= part;
    }
    return true;
}

bool ImageFile::copyFrom(InputFile &source, std::uint64_t &copied)
{
    copied = 0;
    m_copyChunk.resize(kCopyChunk);
    for (;;) {
        std::size_t got = 0;
        if (!source.read(m_copyChunk.data(), m_copyChunk.size(), got)) {
            m_error = source.errorString();
            return false;
        }
        if (got > 0 && !write(std::span(m_copyChunk).first(got)))
            return false;
        copied += got;
        // A read that leaves the buffer partly empty marks the end of the source, so a source of
        // exactly 100000 bytes takes a second read that gets 0.
        if (got < m_copyChunk.size())
            return true;
    }
}

} // namespace vox
