/*
 * Checks how the pack settings travel between a store and memory, and the small text and number
 * conversions behind their fields. An in-memory store stands in for the real one, so a test can
 * plant entries, call Load, call Save on the same store and look at what was left there. Reads of
 * the store pass a fallback no real entry would have, which tells a missing entry from a saved
 * one.
 */
#include "burner/pack/packsettings.h"
#include "burner/pack/settingsstore.h"

#include <gtest/gtest.h>

#include <map>
#include <variant>

using namespace qb;

namespace {

// The settings store as a map from "section/name".
class MemoryStore : public SettingsStore
{
public:
    // The type written must be the type read: std::get throws std::bad_variant_access when, for
    // example, a number is asked for as text.
    std::map<std::string, std::variant<std::int64_t, std::string>> values;

    std::int64_t readInteger(const std::string &section, const std::string &name, std::int64_t fallback) override
    {
        const auto found = values.find(section + "/" + name);
        return found == values.end() ? fallback : std::get<std::int64_t>(found->second);
    }
    std::string readText(const std::string &section, const std::string &name, const std::string &fallback) override
    {
        const auto found = values.find(section + "/" + name);
        // The fallback covers a missing key only; a stored empty text comes back empty, which the
        // list test relies on.
        return found == values.end() ? fallback : std::get<std::string>(found->second);
    }
    void writeInteger(const std::string &section, const std::string &name, std::int64_t value) override
    {
        values[section + "/" + name] = value;
    }
    void writeText(const std::string &section, const std::string &name, const std::string &value) override
    {
        values[section + "/" + name] = value;
    }
};

} // namespace

TEST(PackSettings, AFreshStoreGivesTheDefaults)
{
    MemoryStore store;
    const PackSettings settings = PackSettings::Load(store);
    // Nothing is stored, so each read hands back the caller's own fallback and the values below
    // come from PackSettings itself.
    EXPECT_EQ(settings.speechFormat, "APM");
    EXPECT_EQ(settings.sampleRate, 8000);
    EXPECT_EQ(settings.systemClock, 6144000);
    EXPECT_EQ(settings.background, (Rgb{255, 255, 255}));
    EXPECT_EQ(settings.audioStartAddress, 0u);
    EXPECT_EQ(settings.imageStartAddress, 0u);
    EXPECT_EQ(settings.memoryType, PackSettings::Spi);
    EXPECT_TRUE(settings.audioFiles.empty());
    EXPECT_TRUE(settings.imageFiles.empty());
}

TEST(PackSettings, ListsSkipEmptyEntriesAndSaveWithTheirNewCount)
{
    MemoryStore store;
    store.writeInteger("Audio File List", "Count", 3);
    store.writeText("Audio File List", "File0", "/a.wav");
    store.writeText("Audio File List", "File1", "");
    store.writeText("Audio File List", "File2", "/c.mp3");
    // Only File0 exists under this count, so the list must come out with one entry whatever the
    // count claims.
    store.writeInteger("Image File List", "Count", 70000); // more than a list holds
    store.writeText("Image File List", "File0", "/p.png");
    store.writeInteger("Optional", "Background Color", 1971210);

    PackSettings settings = PackSettings::Load(store);
    EXPECT_EQ(settings.audioFiles, (std::vector<std::string>{"/a.wav", "/c.mp3"}));
    EXPECT_EQ(settings.imageFiles, (std::vector<std::string>{"/p.png"}));
    // Red sits in the lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210.
    EXPECT_EQ(settings.background, (Rgb{10, 20, 30}));

    settings.Save(store);
    EXPECT_EQ(store.readInteger("Audio File List", "Count", -1), 2);
    // Dropping the empty File1 moves "/c.mp3" up from File2.
    EXPECT_EQ(store.readText("Audio File List", "File1", ""), "/c.mp3");
    EXPECT_EQ(store.readText("Audio File List", "File2", ""), "/c.mp3"); // an old entry stays, past the count
    EXPECT_EQ(store.readInteger("Image File List", "Count", -1), 1);
    EXPECT_EQ(store.readInteger("Optional", "Background Color", -1), 1971210);
    EXPECT_EQ(store.readInteger("Optional", "Flash Type", -1), 0);
}

TEST(PackSettings, FieldRules)
{
    struct Hex { std::string text; bool whole; std::uint32_t value; };
    // Parsing stops at the first character that is not a hex digit and keeps what it had, so
    // "12x4" gives 0x12 and false. Nine digits keep the low 32 bits, and an empty text counts as a
    // whole 0.
    for (const Hex &c : std::vector<Hex>{{"1000", true, 0x1000}, {"00000000", true, 0}, {"abCD", true, 0xABCD},
                                        {"", true, 0}, {"12x4", false, 0x12}, {"123456789", true, 0x23456789}}) {
        // A value no case expects, so an output left untouched shows up, also for the empty text.
        std::uint32_t value = 99;
        EXPECT_EQ(packfields::ParseHex(c.text, value), c.whole) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    EXPECT_EQ(packfields::AddressText(0x1000), "00001000");
    EXPECT_EQ(packfields::DecimalValue("8000"), 8000);
    EXPECT_EQ(packfields::DecimalValue("12ab"), 12);
    EXPECT_EQ(packfields::DecimalValue("x12"), 0);
    EXPECT_EQ(packfields::ColorNumber({10, 20, 30}), 1971210);
    // Each channel is taken from 255: 255 - 10 = 245, 255 - 20 = 235, 255 - 30 = 225.
    EXPECT_EQ(packfields::Complement({10, 20, 30}), (Rgb{245, 235, 225}));
    EXPECT_EQ(packfields::ColorText({10, 20, 30}), "(10, 20, 30)");
}
