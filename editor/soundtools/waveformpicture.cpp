/*
 * Reads a sound file whole into shared samples and derives the levels, trim range and columns from
 * them.
 */
#include "editor/soundtools/waveformpicture.h"

#include "editor/soundtools/wavsound.h"

namespace vox {

bool ReadWaveformPicture(const std::filesystem::path &file, int columns, WaveformPicture &picture, Text &error)
{
    WavSound wav;
    if (!WavSound::Read(file, wav, error))
        return false;
    auto sound = std::make_shared<WaveSamples>(WaveSamples{{}, wav.channels(), wav.sampleRate()});
    if (!wav.samples(sound->samples, error))
        return false;
    // The picture is first touched here, so a failed read leaves it as it was; the trim range
    // needs these levels.
    picture.measure = MeasureLevels(sound->samples, sound->channels, sound->sampleRate);
    picture.keep = TrimRange(picture.measure, kDefaultTrimPadMs);
    picture.columns = WaveformColumns(sound->samples, sound->channels, columns);
    picture.sound = std::move(sound);
    return true;
}

} // namespace vox
