/*
 * Saves a sound already held in memory by taking a WavStreamWriter through open, write and commit,
 * stopping at the first step that fails.
 */
#include "common/wavwriter.h"

#include "common/wavstreamwriter.h"

namespace vox {

bool WavWriter::Write(const std::filesystem::path &path, int sampleRate, std::span<const std::int16_t> samples,
                      Text &error, SaveFile::Sync sync)
{
    WavStreamWriter writer(path, sampleRate, sync);
    if (!writer.open() || !writer.write(samples) || !writer.commit()) {
        error = writer.errorString();
        return false;
    }
    return true;
}

} // namespace vox
