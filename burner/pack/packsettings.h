#pragma once

#include "common/text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

class SettingsStore;

using Rgb = std::array<std::uint8_t, 3>; // red, green, blue

// The pack writer's settings record and lists, as the settings store keeps them between runs.
struct PackSettings
{
    enum MemoryType { Spi = 0, Hx3f = 1, Nand = 2 };

    std::string speechFormat = "APM";
    std::int32_t sampleRate = 8000;
    std::int32_t systemClock = 6144000;
    Rgb background{255, 255, 255};
    std::uint32_t audioStartAddress = 0;
    std::uint32_t imageStartAddress = 0;
    int memoryType = Spi; // outside 0 to 2: no memory type chosen
    std::vector<std::string> audioFiles;
    std::vector<std::string> imageFiles;

    // Reads the record and both lists; missing values give the defaults, empty list entries
    // are skipped and a count above 65535 is taken as 65535.
    static PackSettings Load(SettingsStore &store);
    // Writes the record and both lists with their new counts.
    void Save(SettingsStore &store) const;
};

// The pane's field rules.
namespace packfields {

inline constexpr std::size_t MaxListEntries = 65535;

// Hexadecimal digits of either case, value × 16 + digit in 32 bits; stops at the first other
// character with the value built so far and answers false.
bool ParseHex(const std::string &text, std::uint32_t &value);
// "%08X"
std::string AddressText(std::uint32_t address);
// The leading decimal digits' value; 0 when the text does not start with a digit.
std::int32_t DecimalValue(const std::string &text);

// The store's colour number: red + green × 256 + blue × 65536.
std::int64_t ColorNumber(Rgb color);
Rgb ColorFromNumber(std::int64_t number);
// Each part replaced by 255 minus itself: the swatch's text colour.
Rgb Complement(Rgb color);
// "(%d, %d, %d)"
std::string ColorText(Rgb color);

// The warning that refuses the fields before a Write (odd start addresses, then a sample rate the
// playback timing cannot use), or nothing when they are acceptable.
std::optional<vox::Text> ParameterRefusal(const PackSettings &settings);

} // namespace packfields

} // namespace qb
