/*
 * Makes the inputs of the pack tests: raw files, encoded clips, PNG pictures and a tone. WritePng
 * and WriteToneWav throw when writing fails, so a test stops there instead of running on without
 * its input.
 */
#include "tests/pack/packfixtures.h"

#include "common/bytewriter.h"
#include "common/fileread.h"
#include "common/wavwriter.h"
#include "common/rbfheader.h"

#include <stb_image_write.h>

#include <cmath>
#include <fstream>
#include <stdexcept>

namespace qb::test {

void WriteBytes(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    // The stream is a temporary, closed at the end of this statement, so the file can be read back
    // at once.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<std::uint8_t> FileBytes(const std::filesystem::path &path)
{
    std::vector<std::uint8_t> bytes;
    vox::Text error;
    vox::ReadWholeFile(path, bytes, error);
    return bytes;
}

std::vector<std::uint8_t> ClipBytes(int formatCode, std::uint32_t samples, std::uint8_t fill)
{
    vox::codec::RbfHeader header;
    header.format = vox::codec::SpeechFormat(formatCode);
    header.sampleRate = 8000;
    header.sampleCount = samples;
    vox::ByteWriter out;
    header.writeTo(out);
    // The length comes from the header's own format and sample count, which keeps header and
    // payload in step.
    out.putFill(fill, std::size_t(header.payloadBytes()));
    return out.take();
}

void WritePng(const std::filesystem::path &path, int width, int height, const std::vector<std::uint8_t> &rgba)
{
    // Rows follow each other without padding: a width of 10 makes a stride of 40 bytes.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot write " + path.string());
}

void WriteToneWav(const std::filesystem::path &path)
{
    std::vector<std::int16_t> samples(8000);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = std::int16_t(8000 * std::sin(2 * M_PI * 440 * double(i) / 8000));
    vox::Text error;
    if (!vox::WavWriter::Write(path, 8000, samples, error))
        throw std::runtime_error(error.english());
}

} // namespace qb::test
