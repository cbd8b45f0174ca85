#pragma once

#include "common/text.h"
#include "common/wavformat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// A WAV file kept as its bytes, so that an edit can write it back in its own format: the same
// format chunk and the same other chunks, only the sound data changed.
class WavSound
{
public:
    static bool Read(const std::filesystem::path &path, WavSound &sound, Text &error);
    static bool Parse(std::vector<std::uint8_t> bytes, WavSound &sound, Text &error);

    const WavFormat &format() const { return m_layout.format; }
    int channels() const { return m_layout.format.channels; }
    int sampleRate() const { return static_cast<int>(m_layout.format.sampleRate); }
    std::size_t frameCount() const { return m_layout.dataSize / m_layout.format.blockAlign; }
    double lengthSeconds() const { return double(frameCount()) / sampleRate(); }

    // The samples as floats of full scale 1.0, channels interleaved.
    std::vector<float> samples() const;

    // The file with only the frames [first, first + count) of its sound.
    std::vector<std::uint8_t> withFrames(std::size_t first, std::size_t count) const;
    // The file with `samples` (interleaved, full scale 1.0) as its sound, rounded to its format.
    std::vector<std::uint8_t> withSamples(const std::vector<double> &samples) const;

    const std::vector<std::uint8_t> &bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> withData(const std::vector<std::uint8_t> &data) const;

    std::vector<std::uint8_t> m_bytes;
    WavLayout m_layout;
};

} // namespace vox
