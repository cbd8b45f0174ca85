/*
 * Decodes a sound file to mono at the requested rate and saves it as WAV; a failed decode skips
 * the write, leaving its own error.
 */
#include "editor/audio/converttowav.h"

#include "common/wavwriter.h"
#include "editor/audio/audiodecoder.h"

namespace vox {

bool ConvertToWav(const std::string &inputPath, const std::string &outputPath, int rate, std::string &error)
{
    if (rate <= 0) {
        error = "Cannot convert to " + std::to_string(rate) + " Hz";
        return false;
    }
    MonoPcm pcm;
    return DecodeToMonoPcm(inputPath, rate, pcm, error) && WavWriter::Write(outputPath, pcm.sampleRate, pcm.samples, error);
}

} // namespace vox
