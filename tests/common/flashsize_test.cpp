/*
 * Checks the flash size table from two sides: through the two selectors, which list the same six
 * sizes in opposite orders, and through the free functions that look a size up by name, image code
 * or needed capacity. An index therefore means something only together with the selector it came
 * from. Lookups that match nothing give a null pointer or an empty optional.
 */
#include "common/flashsize.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(FlashSizes, TheTwoSelectorsShowOneTableInOppositeOrders)
{
    const FlashSizeSelector &editor = kVoxBuilderFlashSelector;
    EXPECT_EQ(editor.names(), (std::vector<std::string>{"64M", "32M", "16M", "8M", "4M", "2M"}));
    EXPECT_EQ(editor.factsAt(0)->capacityBytes, 0x800000u);
    EXPECT_EQ(editor.factsAt(1)->imageCode, 0x06);
    EXPECT_EQ(editor.factsAt(5)->capacityBytes, 0x40000u);
    EXPECT_EQ(editor.indexOf("4M"), 4);
    EXPECT_FALSE(editor.indexOf("3M"));
    EXPECT_EQ(editor.factsAt(-1), nullptr);
    EXPECT_EQ(editor.factsAt(6), nullptr);

    const FlashSizeSelector &burner = kQuickBurnerFlashSelector;
    EXPECT_EQ(burner.names(), (std::vector<std::string>{"2M", "4M", "8M", "16M", "32M", "64M"}));
    EXPECT_EQ(burner.indexOf(FlashSize::Mbit32), 4);
    EXPECT_EQ(burner.sizeAt(0), FlashSize::Mbit2);
    EXPECT_FALSE(burner.sizeAt(-1));
}

TEST(FlashSizes, EachSizeKeepsItsCapacityCodeAndEraseTiming)
{
    struct Case
    {
        const char *name;
        std::uint32_t capacity;
        std::uint8_t code;
        int eraseTickMs;
    };
    const Case cases[] = {
        {"2M", 262144, 0x02, 200},    {"4M", 524288, 0x03, 200},    {"8M", 1048576, 0x04, 200},
        {"16M", 2097152, 0x05, 200},  {"32M", 4194304, 0x06, 400},  {"64M", 8388608, 0x07, 800},
    };
    for (const Case &c : cases) {
        const std::optional<FlashSize> size = FlashSizeNamed(c.name);
        ASSERT_TRUE(size) << c.name;
        const FlashSizeFacts &facts = FactsOf(*size);
        EXPECT_EQ(facts.capacityBytes, c.capacity) << c.name;
        // Sizes are named in megabits but stored in bytes: 2M is 2 * 1048576 / 8 = 262144.
        EXPECT_EQ(facts.capacityBytes, CapacityOfMegabits(facts.megabits)) << c.name;
        EXPECT_EQ(facts.imageCode, c.code) << c.name;
        EXPECT_EQ(facts.eraseTickMs, c.eraseTickMs) << c.name;
        EXPECT_EQ(FlashSizeOfImageCode(c.code), size) << c.name;
        // A length equal to the capacity still fits, so the exact size is chosen and not the next
        // one up.
        EXPECT_EQ(SmallestFlashFor(c.capacity), size) << c.name;
    }
    EXPECT_FALSE(FlashSizeOfImageCode(0x01));
    EXPECT_FALSE(FlashSizeOfImageCode(0x08));
    // 0x40000 bytes fill a 2M flash, so one byte more needs the 4M; one byte beyond the 64M fits
    // nothing.
    EXPECT_EQ(SmallestFlashFor(0x40001), FlashSize::Mbit4);
    EXPECT_FALSE(SmallestFlashFor(0x800001));
    EXPECT_EQ(FlashSizeNameList(" or "), "2M, 4M, 8M, 16M, 32M or 64M");
}

} // namespace
} // namespace vox
