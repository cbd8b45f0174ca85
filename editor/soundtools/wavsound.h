#pragma once

#include "common/filestamp.h"
#include "common/savefile.h"
#include "common/text.h"
#include "common/wavformat.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vox {

// A WAV file read where it is needed, so that a sound of any length is never held whole: its
// header when it is read, its sound in blocks on every pass over it. An edit writes it back in
// its own format: the same format chunk and the same other chunks, only the sound data changed.
class WavSound
{
public:
    // Reads the file's header. Each pass opens the file again, and refuses it if it changed meanwhile.
    static bool Read(const std::filesystem::path &path, WavSound &sound, Text &error);
    // A file held in memory.
    static bool Parse(std::vector<std::uint8_t> bytes, WavSound &sound, Text &error);

    const WavFormat &format() const { return m_layout.format; }
    int channels() const { return m_layout.format.channels; }
    int sampleRate() const { return static_cast<int>(m_layout.format.sampleRate); }
    std::size_t frameCount() const { return static_cast<std::size_t>(m_layout.frameCount()); }
    double lengthSeconds() const { return double(frameCount()) / sampleRate(); }

    // Hands the frames [first, first + count) to `sink` in blocks of whole frames, as the file holds them.
    bool readFrames(std::size_t first, std::size_t count, const SaveFile::ByteSink &sink, Text &error) const;
    // The same as samples of full scale 1.0, channels interleaved.
    bool readSamples(std::size_t first, std::size_t count, const std::function<void(std::span<const float>)> &take,
                     Text &error) const;
    // Every sample at once.
    bool samples(std::vector<float> &samples, Text &error) const;

    // Hands over the file with `dataSize` bytes of sound, which `data` hands over, in place of its own.
    bool writeWithData(std::uint64_t dataSize, const SaveFile::BlockWriter &data, const SaveFile::ByteSink &sink,
                       Text &error) const;

private:
    bool readBytes(std::uint64_t offset, std::uint64_t count, const SaveFile::ByteSink &sink, Text &error) const;
    bool readFileBytes(std::uint64_t offset, std::uint64_t count, const SaveFile::ByteSink &sink, Text &error) const;

    std::shared_ptr<const std::vector<std::uint8_t>> m_bytes; // a file held in memory
    std::filesystem::path m_path;                             // or the file read in blocks
    FileStamp m_stamp;
    WavLayout m_layout;
};

// Converts sound data in `format` (whole frames) to samples of full scale 1.0.
void DecodeSamples(std::span<const std::uint8_t> data, const WavFormat &format, std::vector<float> &samples);
// Converts samples of full scale 1.0 to sound data in `format`, rounded and held to its range.
void EncodeSamples(std::span<const double> samples, const WavFormat &format, std::vector<std::uint8_t> &data);

} // namespace vox
