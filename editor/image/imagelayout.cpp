/*
 * Converts between project values and the bytes the flash image stores for them. Each encoder and
 * its decoder share one table or formula, so a change to one side must suit the other. Lookups
 * without a match give nullopt, except RateCode, which falls back to 8000 Hz.
 */
#include "editor/image/imagelayout.h"

namespace vox {
namespace {

// Image codes of the project control modes 0 to 6.
constexpr std::array<std::uint8_t, 7> kControlModeCodes = {0x02, 0x03, 0x04, 0x08, 0x0B, 0x07, 0x05};

struct RateEntry
{
    std::int32_t rate;
    std::uint8_t first;
    std::uint8_t second;
};

// Byte pairs must stay unique, as RateOfCode returns the first match. kDefaultRate is an index
// into this table, so a row inserted above 8000 would shift the fallback.
constexpr std::array<RateEntry, 10> kRates = {{
    {4000, 0x90, 0xFF},
    {6000, 0x90, 0xAA},
    {8000, 0x90, 0x7F},
    {10000, 0x50, 0xCC},
    {12000, 0x50, 0xAA},
    {14000, 0x50, 0x91},
    {16000, 0x50, 0x7F},
    {18000, 0x10, 0xE3},
    {20000, 0x10, 0xCC},
    {22000, 0x10, 0xB9},
}};
constexpr std::size_t kDefaultRate = 2; // 8000 Hz

} // namespace

// Slots lie in two blocks, and the second counts again from zero. The equation must not be
// negative.
std::uint32_t ImageLayout::EquationSlotOffset(int equation)
{
    if (equation < image::kFirstBlockSlots)
        return image::kFirstSlotBlock + image::kSlotSize * static_cast<std::uint32_t>(equation);
    return image::kSecondSlotBlock + image::kSlotSize * static_cast<std::uint32_t>(equation - image::kFirstBlockSlots);
}

std::optional<std::uint8_t> ImageLayout::ControlModeCode(std::int32_t controlMode)
{
    if (controlMode < 0 || controlMode >= static_cast<std::int32_t>(kControlModeCodes.size()))
        return std::nullopt;
    return kControlModeCodes[static_cast<std::size_t>(controlMode)];
}

std::optional<std::int32_t> ImageLayout::ControlModeOfCode(std::uint8_t code)
{
    for (std::size_t mode = 0; mode < kControlModeCodes.size(); ++mode) {
        if (kControlModeCodes[mode] == code)
            return static_cast<std::int32_t>(mode);
    }
    return std::nullopt;
}

std::array<std::uint8_t, 2> ImageLayout::RateCode(std::int32_t sampleRate)
{
    for (const RateEntry &entry : kRates) {
        if (entry.rate == sampleRate)
            return {entry.first, entry.second};
    }
    return {kRates[kDefaultRate].first, kRates[kDefaultRate].second};
}

std::optional<std::int32_t> ImageLayout::RateOfCode(std::uint8_t first, std::uint8_t second)
{
    for (const RateEntry &entry : kRates) {
        if (entry.first == first && entry.second == second)
            return entry.rate;
    }
    return std::nullopt;
}

// Splits the address into a low byte, seven middle bits and a bank of 32768 bytes, adding 0x80 to
// the last two: 0x12345 becomes 0x45, 0xA3, 0x82.
std::array<std::uint8_t, 3> ImageLayout::EncodeAddress(std::uint32_t address)
{
    return {static_cast<std::uint8_t>(address % 256),
            static_cast<std::uint8_t>(0x80 + (address / 256) % 128),
            static_cast<std::uint8_t>((0x80 + address / 32768) % 256)};
}

std::optional<std::uint32_t> ImageLayout::DecodeAddress(std::uint8_t a0, std::uint8_t a1, std::uint8_t a2)
{
    if (a1 < 0x80)
        return std::nullopt;
    // The cast wraps as the encoder does, so a third byte of 0x05 means bank 133.
    const std::uint32_t bank = static_cast<std::uint8_t>(a2 - 0x80);
    return bank * 32768 + static_cast<std::uint32_t>(a1 - 0x80) * 256 + a0;
}

// Takes the first size class strictly above the length, so 0x40000 bytes do not fit the 0x40000
// class. A length that no class exceeds comes back unchanged.
std::uint64_t ImageLayout::PaddedLength(std::uint64_t length)
{
    for (std::uint64_t sizeClass = 0x40000; sizeClass <= image::kLargestSizeClass; sizeClass *= 2) {
        if (sizeClass > length)
            return sizeClass;
    }
    return length;
}

bool ImageLayout::IsSizeClass(std::uint64_t length)
{
    return length >= 0x40000 && length <= image::kLargestSizeClass && (length & (length - 1)) == 0;
}

} // namespace vox
