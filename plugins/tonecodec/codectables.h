#pragma once

#include <array>
#include <cstdint>

#include "common/speechformat.h"

namespace vox::codec {

// Second-order predictors in 1/4096 units: prediction = (a * s[n-1] + b * s[n-2] + 2048) >> 12.
// Index 0 is "no prediction"; the set was fitted to speech sampled at 8 and 16 kHz.
struct Predictor
{
    std::int32_t a;
    std::int32_t b;
};
extern const std::array<Predictor, 32> kPredictors;

// Quantiser step sizes by step index: 1..17 linear, then 2^(i/4) rounded.
extern const std::array<std::int32_t, 64> kSteps;

// Reconstruction levels by code magnitude, in quarter steps: a residual code c stands for
// sign(c) * levels[|c|] * step / 4. MDM uses magnitudes 0..16, APM 0..8.
using QuantiserLevels = std::array<std::int32_t, 17>;
constexpr int kLevelUnit = 4;
extern const QuantiserLevels kMdmLevels;
extern const QuantiserLevels kApmLevels;

// The curve the level tables were rounded from, in steps: level(m) = m + growth * max(0, m - knee)^2.
struct LevelCurve
{
    float growth;
    float knee;
};

constexpr LevelCurve LevelCurveOf(SpeechFormat format)
{
    return format == SpeechFormat::Mdm ? LevelCurve{0.08f, 4.0f} : LevelCurve{0.16f, 2.0f};
}

inline const QuantiserLevels &LevelsOf(SpeechFormat format)
{
    return format == SpeechFormat::Mdm ? kMdmLevels : kApmLevels;
}

inline std::int32_t Reconstruct(const QuantiserLevels &levels, int code, std::int32_t step)
{
    const std::int32_t magnitude = (levels[code < 0 ? -code : code] * step + kLevelUnit / 2) / kLevelUnit;
    return code < 0 ? -magnitude : magnitude;
}

// Reconstruct() for every code of one step, looked up by code (-16..16).
class ReconstructionTable
{
public:
    ReconstructionTable(const QuantiserLevels &levels, std::int32_t step)
    {
        for (int code = -16; code <= 16; ++code)
            m_values[code + 16] = Reconstruct(levels, code, step);
    }
    std::int32_t operator[](int code) const { return m_values[code + 16]; }

private:
    std::int32_t m_values[33];
};

inline std::int32_t ClampSample(std::int32_t value)
{
    return value < -32768 ? -32768 : (value > 32767 ? 32767 : value);
}

inline std::int32_t Predict(const Predictor &p, std::int32_t previous, std::int32_t beforePrevious)
{
    return ClampSample((p.a * previous + p.b * beforePrevious + 2048) >> 12);
}

} // namespace vox::codec
