#pragma once

#include "common/text.h"

#include "common/savefile.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vox {

// Writes a one-channel 16-bit PCM WAV file block by block, so that a long sound never has to be
// held whole. The header is written again with the true length on commit(); the file appears
// only then, complete. A sound longer than a WAV file holds (4 GiB of data) is refused.
class WavStreamWriter
{
public:
    // `sync`: whether the file must also have reached the disk on commit() (SaveFile::Sync).
    WavStreamWriter(std::filesystem::path path, int sampleRate, SaveFile::Sync sync = SaveFile::Sync::ToDisk);

    bool open();
    bool write(std::span<const std::int16_t> samples);
    bool commit();

    std::uint64_t sampleCount() const { return m_samples; }
    const Text &errorString() const;

    // The most 16-bit samples one WAV file holds.
    static constexpr std::uint64_t kMostSamples = (0xFFFFFFFFull - 36) / 2;

private:
    bool writeHeader();

    SaveFile m_file;
    int m_sampleRate;
    std::uint64_t m_samples = 0;
    Text m_error;
};

} // namespace vox
