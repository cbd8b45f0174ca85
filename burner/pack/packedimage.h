#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qb {

// The rules of the packed image: the audio table at its start, the chip's view of addresses and
// the playback timing every clip entry carries.
namespace packedimage {

inline constexpr std::size_t CountBytes = 2;
inline constexpr std::size_t AudioEntryBytes = 8;
inline constexpr std::size_t MaxFiles = 65535;            // a count is two bytes
inline constexpr std::size_t CopyBlockBytes = 131072;     // files are copied through one such buffer
inline constexpr std::uint32_t ChipWindowBase = 0x400000; // added to a clip's flash address
inline constexpr std::uint32_t NoChipAddress = 0xFFFFFF;  // a clip the chip cannot address
inline constexpr std::uint32_t AudioRangeEnd = 0x400000;  // clips must start below this flash address
inline constexpr int PictureWidth = 128;
inline constexpr int PictureHeight = 128;
inline constexpr std::uint32_t PictureBytes = PictureWidth * PictureHeight * 2; // RGB565

// Format codes of an audio entry.
inline constexpr int ApmFormatCode = 0;
inline constexpr int MdmFormatCode = 2;

// 2 for "MDM" in any letter case, 0 for anything else.
int FormatCode(const std::string &speechFormat);

// The chip's address of linear flash address `p`: each 64-KiB bank is spread over a 128-KiB
// window, its lower half at window offset 0x8000 (bank 0: at 0), its upper half at 0x18000.
// 0xFFFFFFFF for an address at or beyond 0x800000.
std::uint32_t ChipAddress(std::uint32_t p);
// The linear address a chip address came from, or nullopt when no address maps there.
std::optional<std::uint32_t> LinearAddress(std::uint32_t chipAddress);

struct ClipTiming
{
    std::uint8_t rateCode = 0;     // 0 to 2
    std::uint8_t clockDivider = 0; // the low byte of the rounded divider, minus one
};

// The rate code and clock divider for a system clock and a sample rate; nullopt for a rate of 0.
std::optional<ClipTiming> PlaybackTiming(std::uint32_t systemClock, std::uint32_t sampleRate);

// The 8-byte entry of a clip that starts at flash address `flashAddress`.
std::array<std::uint8_t, AudioEntryBytes> AudioEntry(ClipTiming timing, int formatCode, std::uint32_t flashAddress);

} // namespace packedimage

} // namespace qb
