/*
 * Checks the numbers that make up an entry of the audio table: a sample rate becomes a rate code
 * and a clock divider, a position becomes a chip address, and AudioEntry packs both into eight
 * bytes. The entry test takes its input from PlaybackTiming and FormatCode, so a change in either
 * shows there too.
 */
#include "burner/pack/packedimage.h"

#include <gtest/gtest.h>

using namespace qb::packedimage;

TEST(PlaybackTiming, RateCodeAndDividerByClockBand)
{
    // A divider of -1 leaves the divider unchecked. The others fit clock / (rate * 2^(code + 1)),
    // rounded, less one: 6144000 / (8000 * 4) = 192 gives 191.
    struct Case { std::uint32_t clock, rate; int code, divider; };
    const Case cases[] = {
        {6144000, 8000, 1, 191},  // the defaults
        {6144000, 16000, 0, 191},
        {6144000, 6000, 2, 127},
        {3000000, 8000, 0, 187},  // a remainder of exactly half goes up
        {3999999, 7899, 1, -1},   // below 4 MHz there is no code 2
        {4000000, 6899, 2, -1},
        {4000000, 13700, 0, -1},
        {7000000, 8899, 2, -1},
        {7000000, 17699, 1, -1},
        {7000000, 17700, 0, -1},
    };
    for (const Case &c : cases) {
        const auto timing = PlaybackTiming(c.clock, c.rate);
        ASSERT_TRUE(timing) << c.clock << " " << c.rate;
        EXPECT_EQ(timing->rateCode, c.code) << c.clock << " " << c.rate;
        if (c.divider >= 0) {
            EXPECT_EQ(timing->clockDivider, c.divider) << c.clock << " " << c.rate;
        }
    }
    EXPECT_FALSE(PlaybackTiming(6144000, 0)); // would divide by zero
}

TEST(ChipAddress, SpreadsEachBankOverAWindowAndBack)
{
    struct Case { std::uint32_t linear, chip; };
    // Banks are 0x8000 bytes and windows 0x10000. Bank 0 sits in the lower half of its window, the
    // later ones here in the upper half: 0x410000 starts bank 0x82, hence 0x828000.
    const Case cases[] = {{0, 0},           {0x7FFF, 0x7FFF},     {0x8000, 0x18000},
                          {0x10000, 0x28000}, {0x410000, 0x828000}, {0x7FFFFF, 0xFFFFFF}};
    for (const Case &c : cases) {
        EXPECT_EQ(ChipAddress(c.linear), c.chip) << std::hex << c.linear;
        EXPECT_EQ(LinearAddress(c.chip), c.linear) << std::hex << c.chip;
    }
    EXPECT_EQ(ChipAddress(0x800000), 0xFFFFFFFFu);
    for (std::uint32_t linear = 0; linear < 0x800000; linear += 0x1F3D)
        EXPECT_EQ(LinearAddress(ChipAddress(linear)), linear);
    // Window offsets no linear address lands on.
    EXPECT_FALSE(LinearAddress(0x8000));
    EXPECT_FALSE(LinearAddress(0x20000));
    EXPECT_FALSE(LinearAddress(0x1000000));
}

TEST(AudioEntry, HoldsTimingFormatAndChipAddress)
{
    const ClipTiming defaults = *PlaybackTiming(6144000, 8000);
    using Entry = std::array<std::uint8_t, AudioEntryBytes>;
    // 0xBF is the divider 191. The address follows low byte first, 0x80800A: position 10 counted
    // from linear address 0x400000, the start of bank 0x80.
    EXPECT_EQ(AudioEntry(defaults, FormatCode("APM"), 10), (Entry{0x40, 0xBF, 0x0A, 0x80, 0x80, 0x88, 0x01, 0xFF}));
    EXPECT_EQ(AudioEntry(defaults, FormatCode("mdm"), 10)[0], 0x50);
    EXPECT_EQ(FormatCode("adpcm"), ApmFormatCode);
    // From flash address 0x400000 on the chip cannot address a clip.
    EXPECT_EQ(AudioEntry(defaults, 0, 0x400000), (Entry{0x40, 0xBF, 0xFF, 0xFF, 0xFF, 0x88, 0x01, 0xFF}));
    // Adding 0x400000 in 32 bits would wrap to 0x3FFFF0, which looks like a valid address.
    EXPECT_EQ(AudioEntry(defaults, 0, 0xFFFFFFF0)[2], 0xFF);
}
