#include "common/wavwriter.h"

#include "common/bytewriter.h"

#include <algorithm>

namespace vox {

bool WavWriter::Write(const std::filesystem::path &path, int sampleRate, std::span<const std::int16_t> samples,
                      std::string &error, SaveFile::Sync sync)
{
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bitsPerSample = 16;
    constexpr std::uint16_t blockAlign = channels * bitsPerSample / 8;
    const std::uint64_t dataBytes = std::uint64_t(samples.size()) * blockAlign;
    if (dataBytes > 0xFFFFFFFFull - 36) {
        error = "Cannot write " + path.string() + ": the sound is too long for a WAV file";
        return false;
    }

    ByteWriter header;
    header.putBytes("RIFF");
    header.putU32(static_cast<std::uint32_t>(36 + dataBytes));
    header.putBytes("WAVEfmt ");
    header.putU32(16);
    header.putU16(1); // PCM
    header.putU16(channels);
    header.putU32(static_cast<std::uint32_t>(sampleRate));
    header.putU32(static_cast<std::uint32_t>(sampleRate) * blockAlign);
    header.putU16(blockAlign);
    header.putU16(bitsPerSample);
    header.putBytes("data");
    header.putU32(static_cast<std::uint32_t>(dataBytes));

    SaveFile file(path, nullptr, sync);
    bool ok = file.open() && file.write(header.bytes());
    for (std::size_t start = 0; ok && start < samples.size(); start += 65536) {
        ByteWriter chunk;
        const std::size_t end = std::min(samples.size(), start + 65536);
        for (std::size_t i = start; i < end; ++i)
            chunk.putU16(static_cast<std::uint16_t>(samples[i]));
        ok = file.write(chunk.bytes());
    }
    if (!ok || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace vox
