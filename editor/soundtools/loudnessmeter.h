#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace vox {

// The EBU R 128 loudness of a sound handed over in blocks, by libebur128: gated integrated
// loudness, or for a sound shorter than one 400 ms gating block its loudness over its whole
// length. The meter keeps one figure per 100 ms of sound, so a sound longer than a few hours is
// measured on libebur128's histogram instead (within 0.1 LU), and memory stays bounded.
class LoudnessMeter
{
public:
    // `expectedFrames`: about how long the sound is, to choose how it is measured.
    LoudnessMeter(int channels, int sampleRate, std::uint64_t expectedFrames);
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter &) = delete;
    LoudnessMeter &operator=(const LoudnessMeter &) = delete;

    // Interleaved samples of full scale 1.0.
    void add(std::span<const float> samples);
    // In LUFS; -infinity when nothing is audible (or this build measures no loudness).
    double loudness() const;

    // Whether this build measures loudness at all (the Windows build has no libebur128).
    static bool Measured();

private:
    struct State; // libebur128's

    int m_channels;
    int m_sampleRate;
    std::uint64_t m_frames = 0;
    bool m_failed = false;
    std::unique_ptr<State> m_state;
};

} // namespace vox
