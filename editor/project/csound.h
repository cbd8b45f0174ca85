#pragma once

#include <cstdint>
#include <string>

namespace vox {

// One entry of a sound list: a sound file of the project (kind 1) or a silence (kind 0).
struct CSound
{
    static constexpr std::int32_t kSilence = 0;
    static constexpr std::int32_t kSoundFile = 1;

    std::int32_t kind = kSilence;
    std::string path;           // the copy in the sound folder; empty for a silence
    std::string name;           // file name with extension; empty for a silence
    std::int32_t sampleRate = 0;
    std::int32_t bitsPerSample = 16;
    std::int32_t stereo = 0;    // 1 for any channel count other than one
    std::int32_t lengthMs = 0;  // duration, or the silence length
    std::int32_t extraInfo = 0; // stored and carried, read nowhere

    static CSound Silence(std::int32_t lengthMs)
    {
        CSound silence;
        silence.lengthMs = lengthMs;
        return silence;
    }
    bool isSound() const { return kind == kSoundFile; }
};

} // namespace vox
