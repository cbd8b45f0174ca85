/*
 * Fills a WavAudio either from the WAV reader or from the audio decoder, whose result is moved
 * over. WAV files are read first, since only then is their own rate known and can be compared with
 * the target.
 */
#include "plugins/tonecodec/soundsource.h"

#include "common/pathtext.h"
#include "media/audiodecoder.h"

namespace vox::codec {

namespace {

// The seam to the audio decoder (FFmpeg decoding, resampling with soxr).
bool DecodeWithAudioLibrary(const std::filesystem::path &path, int targetRate, WavAudio &sound, std::string &error)
{
    MonoPcm pcm;
    if (!InEnglish(error, [&](Text &reason) { return DecodeToMonoPcm(path, targetRate, pcm, reason); }))
        return false;
    sound.sampleRate = pcm.sampleRate;
    sound.samples = std::move(pcm.samples);
    return true;
}

} // namespace

bool LoadSound(const std::filesystem::path &path, SourceKind kind, int targetRate, WavAudio &sound,
               std::string &error)
{
    if (kind == SourceKind::Wav) {
        if (!InEnglish(error, [&](Text &reason) { return WavReader::Read(path, sound, reason); }))
            return false;
        if (targetRate == 0 || targetRate == sound.sampleRate)
            return true;
    }
    // Reached by MP3 files and by WAV files that need resampling; for the latter the file is
    // decoded afresh and replaces the samples read above.
    if (!DecodeWithAudioLibrary(path, targetRate, sound, error))
        return false;
    if (sound.samples.empty()) {
        error = Utf8FromPath(path) + ": the file holds no sound";
        return false;
    }
    return true;
}

} // namespace vox::codec
