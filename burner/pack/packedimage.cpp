/*
 * Does the arithmetic of the packed image's audio table: turns linear flash addresses into chip
 * addresses and back, works out playback timing, and packs both into a clip's 8-byte entry. The
 * functions keep no state. LinearAddress undoes ChipAddress, so the two must change together;
 * AudioEntry builds on ChipAddress and takes a timing such as PlaybackTiming makes.
 */
#include "burner/pack/packedimage.h"

#include <algorithm>
#include <cctype>

namespace qb::packedimage {

namespace {

constexpr std::uint32_t BankBytes = 0x10000;
constexpr std::uint32_t WindowBytes = 0x20000;
constexpr std::uint32_t HalfBank = 0x8000;
constexpr std::uint32_t LinearLimit = 0x800000;

} // namespace

int FormatCode(const std::string &speechFormat)
{
    std::string upper = speechFormat;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper == "MDM" ? MdmFormatCode : ApmFormatCode;
}

std::uint32_t ChipAddress(std::uint32_t p)
{
    if (p >= LinearLimit)
        return 0xFFFFFFFF;
    const std::uint32_t bank = p / BankBytes;
    const std::uint32_t offset = p % BankBytes;
    if (bank == 0)
        return offset < HalfBank ? offset : offset + BankBytes;
    // Linear 0x12345 is bank 1, offset 0x2345, in the lower half: 0x20000 + 0x8000 + 0x2345 =
    // 0x2A345.
    return bank * WindowBytes + (offset < HalfBank ? HalfBank : BankBytes) + offset;
}

std::optional<std::uint32_t> LinearAddress(std::uint32_t chipAddress)
{
    const std::uint32_t bank = chipAddress / WindowBytes;
    const std::uint32_t offset = chipAddress % WindowBytes;
    if (bank >= LinearLimit / BankBytes)
        return std::nullopt;
    const std::uint32_t lowerStart = bank == 0 ? 0 : HalfBank;
    if (offset >= lowerStart && offset < lowerStart + HalfBank)
        return bank * BankBytes + offset - lowerStart;
    if (offset >= BankBytes + HalfBank)
        return bank * BankBytes + offset - BankBytes;
    // What remains are the gaps: 0x8000 to 0x17FFF in window 0, and 0 to 0x7FFF and 0x10000 to
    // 0x17FFF in the others.
    return std::nullopt;
}

std::optional<ClipTiming> PlaybackTiming(std::uint32_t systemClock, std::uint32_t sampleRate)
{
    if (sampleRate == 0)
        return std::nullopt;
    // The faster the clock, the lower the rates that still need the larger factors.
    struct Band { std::uint32_t slowRateBelow; std::uint32_t middleRateBelow; };
    // The limit of 0 means that rate code 2 is never chosen for clocks below 4000000.
    const Band band = systemClock < 4000000 ? Band{0, 7900}
                    : systemClock < 7000000 ? Band{6900, 13700}
                                            : Band{8900, 17700};
    ClipTiming timing;
    std::uint32_t factor = 2;
    if (sampleRate < band.slowRateBelow) {
        timing.rateCode = 2;
        factor = 8;
    } else if (sampleRate < band.middleRateBelow) {
        timing.rateCode = 1;
        factor = 4;
    }
    // Clock 6000000 and rate 8000 give factor 4 and divisor 32000: 187, remainder 16000, which is
    // exactly half, so 187.5 rounds up to 188 and 187 is stored. The product is 64 bits wide
    // because 8 times a large rate can pass 32 bits.
    const std::uint64_t divisor = std::uint64_t(factor) * sampleRate;
    const std::uint64_t quotient = systemClock / divisor;
    const std::uint64_t remainder = systemClock % divisor;
    // The divider rounded to the nearest integer (half goes up), minus one, in one byte.
    timing.clockDivider = std::uint8_t(remainder < divisor / 2 ? quotient - 1 : quotient);
    return timing;
}

std::array<std::uint8_t, AudioEntryBytes> AudioEntry(ClipTiming timing, int formatCode, std::uint32_t flashAddress)
{
    const std::uint32_t linear = flashAddress + ChipWindowBase;
    // The comparison catches a sum that wrapped past 32 bits. The mask turns ChipAddress's
    // 0xFFFFFFFF into NoChipAddress, so both cases store the same three bytes.
    const std::uint32_t chip = linear < flashAddress ? NoChipAddress : ChipAddress(linear) & NoChipAddress;
    return {std::uint8_t(timing.rateCode * 64 + formatCode * 8),
            timing.clockDivider,
            std::uint8_t(chip & 0xFF),
            std::uint8_t((chip >> 8) & 0xFF),
            std::uint8_t((chip >> 16) & 0xFF),
            0x88,
            0x01,
            0xFF};
}

} // namespace qb::packedimage
