/*
 * Moves the pack settings between the record and the settings store, and holds the rules for
 * turning field text, addresses and colours into values and back. Load and Save use the same
 * sections and keys, so a key changed in one must be changed in the other. Load narrows stored
 * numbers without judging them; ParameterRefusal later checks the start addresses and the sample
 * rate.
 */
#include "burner/pack/packsettings.h"

#include "burner/pack/settingsstore.h"

#include <algorithm>
#include <cstdio>

namespace qb {

namespace {

const char *const OptionalSection = "Optional";
const char *const AudioListSection = "Audio File List";
const char *const ImageListSection = "Image File List";

std::string entryName(std::size_t index)
{
    return "File" + std::to_string(index);
}

// Skipped empty entries leave no gap, so a path's place in the result can be lower than its number
// in the store.
std::vector<std::string> loadList(SettingsStore &store, const char *section)
{
    const std::int64_t stored = store.readInteger(section, "Count", 0);
    // Clamped while still signed: a negative count becomes 0 here, where a direct conversion to
    // size_t would make it huge.
    const auto count = std::size_t(std::clamp<std::int64_t>(stored, 0, packfields::MaxListEntries));
    std::vector<std::string> paths;
    for (std::size_t index = 0; index < count; ++index) {
        std::string path = store.readText(section, entryName(index), "");
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

// Entries of earlier runs at or above the new count stay in the store; they are never read again.
void saveList(SettingsStore &store, const char *section, const std::vector<std::string> &paths)
{
    // Counts just the entries written, so the numbering has no gaps: "a", "", "b" become File0 and
    // File1 with a Count of 2.
    std::size_t count = 0;
    for (const std::string &path : paths) {
        if (!path.empty())
            store.writeText(section, entryName(count++), path);
    }
    store.writeInteger(section, "Count", std::int64_t(count));
}

} // namespace

PackSettings PackSettings::Load(SettingsStore &store)
{
    PackSettings settings;
    // Supplies the fallback values, so the defaults are set in one place, the record's own
    // initialisers.
    const PackSettings defaults;
    settings.speechFormat = store.readText(OptionalSection, "Speech Format", defaults.speechFormat);
    // The cast keeps the low 32 bits, so an unusable rate can be loaded; ParameterRefusal refuses
    // it before a write.
    settings.sampleRate = std::int32_t(store.readInteger(OptionalSection, "Sample Rate", defaults.sampleRate));
    settings.systemClock = std::int32_t(store.readInteger(OptionalSection, "System Clock", defaults.systemClock));
    settings.background = packfields::ColorFromNumber(
        store.readInteger(OptionalSection, "Background Color", packfields::ColorNumber(defaults.background)));
    settings.audioStartAddress = std::uint32_t(store.readInteger(OptionalSection, "Audio Start Address", 0));
    settings.imageStartAddress = std::uint32_t(store.readInteger(OptionalSection, "Image Start Address", 0));
    // Kept as stored even outside 0 to 2, which means no type is chosen;
    // PackWriteCommand::CheckWrite then refuses the write.
    settings.memoryType = int(store.readInteger(OptionalSection, "Flash Type", defaults.memoryType));
    settings.audioFiles = loadList(store, AudioListSection);
    settings.imageFiles = loadList(store, ImageListSection);
    return settings;
}

void PackSettings::Save(SettingsStore &store) const
{
    store.writeText(OptionalSection, "Speech Format", speechFormat);
    store.writeInteger(OptionalSection, "Sample Rate", sampleRate);
    store.writeInteger(OptionalSection, "System Clock", systemClock);
    store.writeInteger(OptionalSection, "Background Color", packfields::ColorNumber(background));
    store.writeInteger(OptionalSection, "Audio Start Address", audioStartAddress);
    store.writeInteger(OptionalSection, "Image Start Address", imageStartAddress);
    store.writeInteger(OptionalSection, "Flash Type", memoryType);
    saveList(store, AudioListSection, audioFiles);
    saveList(store, ImageListSection, imageFiles);
}

namespace packfields {

// Empty text succeeds with 0. "1G" fails but leaves 1 in `value`, so callers must look at the
// result before using it.
bool ParseHex(const std::string &text, std::uint32_t &value)
{
    value = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9')
            digit = std::uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = std::uint32_t(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = std::uint32_t(c - 'A' + 10);
        else
            return false;
        // Digits beyond eight push the earliest ones out: "123456789" gives 0x23456789.
        value = value * 16 + digit;
    }
    return true;
}

std::string AddressText(std::uint32_t address)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08X", unsigned(address));
    return text;
}

// There is no sign handling, so "-5" gives 0, while "12ab" gives 12. A large number wraps:
// "3000000000" gives -1294967296.
std::int32_t DecimalValue(const std::string &text)
{
    std::uint32_t value = 0; // wraps like the 32-bit original rather than overflowing
    for (const char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10 + std::uint32_t(c - '0');
    }
    return std::int32_t(value);
}

// Red is the lowest byte: {255, 128, 0} gives 255 + 32768 = 33023.
std::int64_t ColorNumber(Rgb color)
{
    return color[0] + color[1] * 256 + color[2] * 65536;
}

// Undoes ColorNumber: 33023 is 0x80FF, which gives {255, 128, 0}. Bits above the lowest 24 are
// ignored, so any stored number yields a colour.
Rgb ColorFromNumber(std::int64_t number)
{
    return {std::uint8_t(number & 0xFF), std::uint8_t((number >> 8) & 0xFF), std::uint8_t((number >> 16) & 0xFF)};
}

Rgb Complement(Rgb color)
{
    return {std::uint8_t(255 - color[0]), std::uint8_t(255 - color[1]), std::uint8_t(255 - color[2])};
}

std::string ColorText(Rgb color)
{
    // Appended piece by piece: GCC 12 warns (-Wrestrict, wrongly) about "(" + a temporary string.
    std::string text = "(";
    text += std::to_string(color[0]) + ", ";
    text += std::to_string(color[1]) + ", ";
    text += std::to_string(color[2]) + ")";
    return text;
}

// Reports one refusal at a time, the first that applies. The rate is checked even when the audio
// list is empty.
std::optional<vox::Text> ParameterRefusal(const PackSettings &settings)
{
    if (settings.audioStartAddress % 2 != 0)
        return VOX_TEXT("QuickBurner", "Audio start address can't be odd value.");
    if (settings.imageStartAddress % 2 != 0)
        return VOX_TEXT("QuickBurner", "Image start address can't be odd value.");
    // The playback timing divides by the rate, and a clip's rate is kept in 16 bits.
    if (settings.sampleRate < 1 || settings.sampleRate > 65535)
        return VOX_TEXT("QuickBurner", "Sample rate must be 1 to 65535 Hz.");
    return std::nullopt;
}

} // namespace packfields

} // namespace qb
