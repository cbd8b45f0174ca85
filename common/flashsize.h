#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vox {

// The sizes of SPI flash the module takes, named by their megabits.
enum class FlashSize { Mbit2, Mbit4, Mbit8, Mbit16, Mbit32, Mbit64 };

// What the programs know of one flash size.
struct FlashSizeFacts
{
    FlashSize size;
    const char *name;            // "2M" … "64M", the selectors' texts
    int megabits;
    std::uint32_t capacityBytes; // megabits × 2^20 / 8
    std::uint8_t imageCode;      // byte 30 of the flash image
    int eraseTickMs;             // the download's erase progress timer: one percent a tick
};

// A size in megabits holds its number × 2^20 / 8 bytes.
constexpr std::uint32_t CapacityOfMegabits(int megabits)
{
    return static_cast<std::uint32_t>(megabits) * (1u << 20) / 8;
}

// The one table of flash sizes, smallest first, in the order of the enum.
inline constexpr std::array<FlashSizeFacts, 6> kFlashSizes = {{
    {FlashSize::Mbit2, "2M", 2, CapacityOfMegabits(2), 0x02, 200},
    {FlashSize::Mbit4, "4M", 4, CapacityOfMegabits(4), 0x03, 200},
    {FlashSize::Mbit8, "8M", 8, CapacityOfMegabits(8), 0x04, 200},
    {FlashSize::Mbit16, "16M", 16, CapacityOfMegabits(16), 0x05, 200},
    {FlashSize::Mbit32, "32M", 32, CapacityOfMegabits(32), 0x06, 400},
    {FlashSize::Mbit64, "64M", 64, CapacityOfMegabits(64), 0x07, 800},
}};

const FlashSizeFacts &FactsOf(FlashSize size);
std::optional<FlashSize> FlashSizeNamed(std::string_view name);
std::optional<FlashSize> FlashSizeOfImageCode(std::uint8_t code);
// The smallest flash that holds `length` bytes, or nullopt when none does.
std::optional<FlashSize> SmallestFlashFor(std::uint64_t length);
// The names smallest first, joined by ", " and the last by `lastJoin`: "2M, 4M, … 32M or 64M".
std::string FlashSizeNameList(std::string_view lastJoin);

// A flash size selector: which size each row index shows. VoxBuilder and QuickBurner list the
// same sizes in opposite orders.
class FlashSizeSelector
{
public:
    enum class Order { LargestFirst, SmallestFirst };

    constexpr explicit FlashSizeSelector(Order order) : m_order(order) {}

    static constexpr int count() { return static_cast<int>(kFlashSizes.size()); }
    // The size of row `index`, or nullopt for an index outside the list.
    std::optional<FlashSize> sizeAt(int index) const;
    const FlashSizeFacts *factsAt(int index) const;
    int indexOf(FlashSize size) const;
    std::optional<int> indexOf(std::string_view name) const;
    std::vector<std::string> names() const;

private:
    Order m_order;
};

// VoxBuilder's "Flash" selector: "64M" first.
inline constexpr FlashSizeSelector kVoxBuilderFlashSelector{FlashSizeSelector::Order::LargestFirst};
// QuickBurner's flash size selection: "2M" first.
inline constexpr FlashSizeSelector kQuickBurnerFlashSelector{FlashSizeSelector::Order::SmallestFirst};

} // namespace vox
