#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vox::codec {

// The two chip speech formats. The values are the format codes the chip's sound tables use.
enum class SpeechFormat : std::uint8_t { Apm = 0, Mdm = 2 };

// Both formats cut a sound into blocks of 65 samples; a block starts with an 11-bit header
// (5-bit predictor index, 6-bit step index) followed by one residual code per sample.
constexpr int kBlockSamples = 65;
constexpr int kPredictorBits = 5;
constexpr int kStepBits = 6;
constexpr int kBlockHeaderBits = kPredictorBits + kStepBits;

// Bits per residual code: MDM 5 (42 bytes a block), APM 4 (34 bytes a block).
constexpr int ResidualBits(SpeechFormat format)
{
    return format == SpeechFormat::Mdm ? 5 : 4;
}

// Bytes of a block holding `samples` samples (a sound's last block may hold fewer than 65).
constexpr int BlockBytes(SpeechFormat format, int samples)
{
    return (kBlockHeaderBits + samples * ResidualBits(format) + 7) / 8;
}

std::string_view FormatName(SpeechFormat format);
std::optional<SpeechFormat> FormatFromName(std::string_view name); // "mdm" / "APM", any case

} // namespace vox::codec
