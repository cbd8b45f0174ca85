#pragma once

#include "common/text.h"
#include "editor/soundtools/soundedit.h"
#include "editor/soundtools/soundmeasure.h"
#include "editor/soundtools/waveformcolumns.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vox {

// The samples of a sound as the waveform keeps them: full scale 1.0, channels interleaved.
struct WaveSamples
{
    std::vector<float> samples;
    int channels = 1;
    int sampleRate = 0;
};

// What the waveform panel draws of a sound: its figures (the loudness comes later, see
// WaveformLoader), the part a trim would keep and the lowest and highest sample of each column.
struct WaveformPicture
{
    std::shared_ptr<const WaveSamples> sound;
    SoundMeasure measure; // loudness at -infinity
    FrameRange keep;
    std::vector<WaveColumn> columns;
};

// Reads a sound file and works out its picture `columns` wide. False with `error` set when the
// file is no sound that Load accepts.
bool ReadWaveformPicture(const std::filesystem::path &file, int columns, WaveformPicture &picture, Text &error);

} // namespace vox
