/*
 * Streams 16-bit mono samples into a WAV file through a SaveFile. The calls run open(), write() as
 * often as needed, then commit(). open() puts down a header for zero samples, write() appends and
 * counts, and commit() overwrites that header with the sizes the count gives.
 */
#include "common/wavstreamwriter.h"

#include "common/bytewriter.h"
#include "common/pathtext.h"

#include <algorithm>
#include <vector>

namespace vox {

namespace {

constexpr std::uint16_t Channels = 1;
constexpr std::uint16_t BitsPerSample = 16;
constexpr std::uint16_t BlockAlign = Channels * BitsPerSample / 8;
constexpr std::size_t SamplesPerBlock = 65536;

} // namespace

WavStreamWriter::WavStreamWriter(std::filesystem::path path, int sampleRate, SaveFile::Sync sync)
    : m_file(std::move(path), nullptr, SaveFile::Links::SaveThrough, sync), m_sampleRate(sampleRate)
{
}

const Text &WavStreamWriter::errorString() const
{
    return m_error.empty() ? m_file.errorString() : m_error;
}

bool WavStreamWriter::open()
{
    return m_file.open() && writeHeader();
}

bool WavStreamWriter::writeHeader()
{
    // Fits in 32 bits because write() caps the count: 2147483629 samples give 4294967258 bytes,
    // and the 36 added below still makes only 4294967294.
    const auto dataBytes = static_cast<std::uint32_t>(m_samples * BlockAlign);
    ByteWriter header;
    header.putBytes("RIFF");
    // The bytes after this field: 4 for "WAVE", 24 for the format chunk and 8 for the data chunk's
    // own header, then the samples.
    header.putU32(36 + dataBytes);
    header.putBytes("WAVEfmt ");
    header.putU32(16);
    header.putU16(1); // PCM
    header.putU16(Channels);
    header.putU32(static_cast<std::uint32_t>(m_sampleRate));
    header.putU32(static_cast<std::uint32_t>(m_sampleRate) * BlockAlign);
    header.putU16(BlockAlign);
    header.putU16(BitsPerSample);
    header.putBytes("data");
    header.putU32(dataBytes);
    // The header is 44 bytes whatever the count, so rewriting it leaves the samples after it
    // untouched.
    return m_file.seek(0) && m_file.write(header.bytes());
}

bool WavStreamWriter::write(std::span<const std::int16_t> samples)
{
    // Compared by subtraction, which cannot wrap since m_samples stays within the limit; a refused
    // call writes nothing.
    if (samples.size() > kMostSamples - m_samples) {
        m_error = VOX_TEXT("CoreTexts", "Cannot write %1: the sound is too long for a WAV file").arg(Utf8FromPath(m_file.target()));
        return false;
    }
    std::vector<std::uint8_t> block;
    for (std::size_t start = 0; start < samples.size(); start += SamplesPerBlock) {
        const std::span<const std::int16_t> part = samples.subspan(start, std::min(samples.size() - start, SamplesPerBlock));
        block.resize(part.size() * BlockAlign);
        for (std::size_t i = 0; i < part.size(); ++i) { // little-endian, whatever the host
            const auto sample = static_cast<std::uint16_t>(part[i]);
            block[2 * i] = static_cast<std::uint8_t>(sample);
            block[2 * i + 1] = static_cast<std::uint8_t>(sample >> 8);
        }
        if (!m_file.write(block))
            return false;
    }
    m_samples += samples.size();
    return true;
}

bool WavStreamWriter::commit()
{
    return writeHeader() && m_file.commit();
}

} // namespace vox
