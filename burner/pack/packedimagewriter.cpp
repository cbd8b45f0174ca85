/*
 * Builds the packed file front to back in one pass. The audio table comes before the clips but
 * holds their addresses, so Write measures every input first and checks the layout from those
 * sizes before it opens the output. Table, clips, fill, picture count and pictures then go to one
 * SaveFile, which is committed last. copyFile and writeFill share m_buffer, so each must put its
 * own bytes there before writing.
 */
#include "burner/pack/packedimagewriter.h"

#include "common/pathtext.h"
#include "common/savefile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace qb {

using namespace packedimage;

namespace {

// Relies on the caller having set errno to 0 before the file operation; with errno still 0 the
// message ends after the path.
std::string ReadError(const std::filesystem::path &file)
{
    return "Cannot read " + vox::Utf8FromPath(file) + (errno ? ": " + std::string(std::strerror(errno)) : "");
}

std::string Hex(std::uint64_t value)
{
    char text[24];
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
    return text;
}

} // namespace

PackedImageWriter::PackedImageWriter(Layout layout) : m_layout(layout)
{
}

// Returns false so that a caller can record the reason and leave in one statement.
bool PackedImageWriter::fail(std::string error)
{
    m_error = std::move(error);
    return false;
}

bool PackedImageWriter::Write(const std::vector<std::filesystem::path> &audioFiles,
                              const std::vector<std::filesystem::path> &imageFiles,
                              const std::filesystem::path &packedFile)
{
    // Both results are cleared first, so a writer used twice does not report the earlier run's
    // refusal.
    m_error.clear();
    m_clipBeyondRange.reset();
    if (audioFiles.size() > MaxFiles || imageFiles.size() > MaxFiles)
        return fail("A packed image holds at most 65535 audio files and 65535 pictures.");
    std::vector<std::uint64_t> clipSizes;
    std::vector<std::uint64_t> pictureSizes;
    if (!measureFiles(audioFiles, clipSizes) || !measureFiles(imageFiles, pictureSizes))
        return false;

    // Addresses in 64 bits: a start near the top of the 32-bit range must not wrap around.
    std::uint64_t audioEnd = std::uint64_t(m_layout.audioStart) + CountBytes + AudioEntryBytes * audioFiles.size();
    // Here audioEnd is the flash address where the current clip would start. Just the start is
    // tested: a clip starting at 0x3FFF00 with 0x200 bytes passes, and the next one, at 0x400100,
    // is refused.
    for (std::size_t clip = 0; clip < clipSizes.size(); ++clip) {
        // The chip's address of a clip that starts this high is 0xFFFFFF: it would never play.
        if (audioEnd >= AudioRangeEnd) {
            // The index counts from 0 for the caller, while the message counts clips from 1.
            m_clipBeyondRange = clip;
            return fail("Audio clip " + std::to_string(clip + 1) + " would start at " + Hex(audioEnd)
                        + ", beyond the module's audio range (below " + Hex(AudioRangeEnd) + ").");
        }
        audioEnd += clipSizes[clip];
    }
    // Equal addresses are allowed and give no fill. Without pictures the image start is not looked
    // at, and the file ends after the last clip.
    if (!imageFiles.empty() && audioEnd > m_layout.imageStart)
        return fail("The pictures would start at " + Hex(m_layout.imageStart) + ", inside the audio data, which ends at "
                    + Hex(audioEnd) + ".");

    m_buffer.resize(CopyBlockBytes);
    // The layout refusals above return before this point, so they leave an existing packed file
    // alone.
    vox::SaveFile out(packedFile);
    if (!out.open() || !writeAudioTable(out, clipSizes))
        return fail(out.errorString().english());
    for (std::size_t clip = 0; clip < audioFiles.size(); ++clip) {
        // copyFile has already set m_error. The table, fill and count writers leave that to Write,
        // which takes the text from `out`.
        if (!copyFile(out, audioFiles[clip], clipSizes[clip]))
            return false;
    }
    if (!imageFiles.empty()) {
        // Both values are flash addresses on the same base, so their difference is a byte count:
        // an audio end of 0x6500 and an image start of 0x8000 need 0x1B00 fill bytes. The overlap
        // check above keeps the subtraction from wrapping.
        if (!writeFill(out, m_layout.imageStart - audioEnd) || !writeCount(out, imageFiles.size()))
            return fail(out.errorString().english());
        for (std::size_t picture = 0; picture < imageFiles.size(); ++picture) {
            if (!copyFile(out, imageFiles[picture], pictureSizes[picture]))
                return false;
        }
    }
    if (!out.commit())
        return fail(out.errorString().english());
    return true;
}

// Appends one size per file in list order, so sizes[i] belongs to files[i]; stops at the first
// file it cannot measure.
bool PackedImageWriter::measureFiles(const std::vector<std::filesystem::path> &files,
                                     std::vector<std::uint64_t> &sizes)
{
    for (const std::filesystem::path &file : files) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error)
            return fail("Cannot read " + vox::Utf8FromPath(file) + ": " + error.message());
        sizes.push_back(size);
    }
    return true;
}

bool PackedImageWriter::writeAudioTable(vox::SaveFile &out, const std::vector<std::uint64_t> &sizes)
{
    if (!writeCount(out, sizes.size()))
        return false;
    // Must match the start that Write computes, or the range check there would cover other
    // addresses than the table holds.
    std::uint64_t address = std::uint64_t(m_layout.audioStart) + CountBytes + AudioEntryBytes * sizes.size();
    for (const std::uint64_t size : sizes) {
        // A clip beyond the 32-bit range gets the address the chip cannot reach.
        const std::uint32_t flashAddress = address > 0xFFFFFFFF ? 0xFFFFFFFF : std::uint32_t(address);
        const auto entry = AudioEntry(m_layout.timing, m_layout.formatCode, flashAddress);
        if (!out.write(std::span<const std::uint8_t>(entry)))
            return false;
        // Clips lie back to back, so the next one starts where this one ends.
        address += size;
    }
    return true;
}

bool PackedImageWriter::copyFile(vox::SaveFile &out, const std::filesystem::path &file, std::uint64_t expectedBytes)
{
    // Cleared so that ReadError cannot report an error left by an earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return fail(ReadError(file));
    std::uint64_t copied = 0;
    // A short last read sets the stream's fail state but still delivers bytes, so they are written
    // before the loop tests the stream again. With 4-byte blocks a 10-byte file gives 4, 4 and 2.
    while (in) {
        in.read(m_buffer.data(), std::streamsize(m_buffer.size()));
        const auto got = std::size_t(in.gcount());
        if (got > 0 && !out.write(m_buffer.data(), got))
            return fail(out.errorString().english());
        copied += got;
    }
    // The loop ends on a read error as well as at the end of the file; the eof flag tells them
    // apart.
    if (!in.eof())
        return fail(ReadError(file));
    // The table was written from the sizes measured first: a file that changed since cannot fit it.
    if (copied != expectedBytes)
        return fail(vox::Utf8FromPath(file) + " changed while it was being packed.");
    return true;
}

bool PackedImageWriter::writeFill(vox::SaveFile &out, std::uint64_t bytes)
{
    // The buffer may still hold the last clip's bytes, so it is refilled on each call.
    std::fill(m_buffer.begin(), m_buffer.end(), char(0xFF));
    while (bytes > 0) {
        const std::size_t block = std::size_t(std::min<std::uint64_t>(bytes, m_buffer.size()));
        if (!out.write(m_buffer.data(), block))
            return false;
        bytes -= block;
    }
    return true;
}

bool PackedImageWriter::writeCount(vox::SaveFile &out, std::size_t count)
{
    // Low byte first: 300 is written as 2C 01. Write's limit on both lists keeps the count within
    // 16 bits.
    const std::uint8_t bytes[CountBytes] = {std::uint8_t(count & 0xFF), std::uint8_t(count >> 8)};
    return out.write(std::span<const std::uint8_t>(bytes));
}

} // namespace qb
