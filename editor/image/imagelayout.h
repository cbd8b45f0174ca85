#pragma once

#include "editor/project/csoundlist.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace vox {

// Where everything sits in the flash image, and the small code tables it uses. File offsets are
// flash addresses.
namespace image {

inline constexpr std::uint32_t kMatrixEquationOffset = 0x10A; // 24 key equation bytes, Matrix3x8 only
inline constexpr std::uint32_t kFrontSize = 0x130;            // header, key table and matrix bytes
inline constexpr std::uint32_t kFirstSlotBlock = 0x130;       // equation slots 0 to 125
inline constexpr std::uint32_t kSecondSlotBlock = 0x10010;    // equation slots 126 to 219
inline constexpr int kFirstBlockSlots = 126;
inline constexpr int kEquationSlots = 220;
inline constexpr std::uint32_t kSlotSize = 256;
inline constexpr std::uint32_t kExternalWindowOffset = 0x8000;
inline constexpr std::uint32_t kExternalWindowSize = 0x8000;
inline constexpr std::uint32_t kExternalFileMinimum = 0x10000;
inline constexpr std::uint32_t kCodeBlockOffset = 0x16F00;
inline constexpr std::uint32_t kCodeBlockSize = 256;
inline constexpr std::uint32_t kDirectoryOffset = 0x17000;
inline constexpr std::uint32_t kDirectoryEntrySize = 8;
inline constexpr std::uint32_t kSoundDataOffset = 0x17FF0;
// A playlist sound that is not in the library plays the last sound slot.
inline constexpr int kFallbackSlot = kLibraryCapacity - 1;
inline constexpr std::uint32_t kMaxAddress = 0x7FFFFF; // the three address bytes hold no more
inline constexpr std::uint32_t kLargestSizeClass = 0x800000;

// Header bytes written after the key table, over whatever it put there.
inline constexpr std::uint32_t kEquationCountByte = 28;
inline constexpr std::uint32_t kFlashSizeByte = 30;
inline constexpr std::uint8_t kAllEquationsUsed = 0xDD;

// Equation entry codes.
inline constexpr std::uint8_t kSoundCode = 0x44;
inline constexpr std::uint8_t kSilenceSecondsCode = 0x81;
inline constexpr std::uint8_t kSilenceMsCode = 0x80;
inline constexpr std::uint8_t kSlotEnd = 0xFF;
// The longest silence an entry can carry: whole seconds go into one byte.
inline constexpr std::int32_t kLongestSilenceMs = 255999;

// Fixed bytes 5 to 7 of every directory entry.
inline constexpr std::array<std::uint8_t, 3> kDirectoryTail = {0x88, 0x01, 0xFF};

} // namespace image

// The code tables and arithmetic of the flash image.
class ImageLayout
{
public:
    // Offset of equation slot `equation` (0 to 219).
    static std::uint32_t EquationSlotOffset(int equation);

    // The image code of a project control mode, or nullopt for a code outside 0 to 6.
    static std::optional<std::uint8_t> ControlModeCode(std::int32_t controlMode);
    // The project control mode of an image code, or nullopt.
    static std::optional<std::int32_t> ControlModeOfCode(std::uint8_t code);

    // Directory bytes 0 and 1 for a sampling rate; unknown rates play at the 8000 Hz code.
    static std::array<std::uint8_t, 2> RateCode(std::int32_t sampleRate);
    // The sampling rate of rate code bytes, or nullopt for bytes no rate writes.
    static std::optional<std::int32_t> RateOfCode(std::uint8_t first, std::uint8_t second);

    // The three address bytes a0, a1, a2 of a sound address: bank A / 32768 in a2 - 0x80, the
    // address inside the 32 KiB window at 0x8000 in a1, a0.
    static std::array<std::uint8_t, 3> EncodeAddress(std::uint32_t address);
    // The address of three address bytes; nullopt when a1 lies outside the window.
    static std::optional<std::uint32_t> DecodeAddress(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2);

    // The final length of an image of `length` bytes: the smallest size class above it, or
    // `length` itself from 0x800000 up.
    static std::uint64_t PaddedLength(std::uint64_t length);
    // Whether `length` is one of 0x40000, 0x80000 … 0x800000.
    static bool IsSizeClass(std::uint64_t length);
};

} // namespace vox
