/*
 * Answers questions about flash sizes from the one table kFlashSizes: by enum value, name, image
 * code or needed length. The selector adds a row order on top, turning row indexes into table
 * positions and back, so both orders share the same table.
 */
#include "common/flashsize.h"

namespace vox {

const FlashSizeFacts &FactsOf(FlashSize size)
{
    // The enum value is the table index, so the two must keep the same order.
    return kFlashSizes[static_cast<std::size_t>(size)];
}

std::optional<FlashSize> FlashSizeNamed(std::string_view name)
{
    for (const FlashSizeFacts &facts : kFlashSizes) {
        if (name == facts.name)
            return facts.size;
    }
    return std::nullopt;
}

std::optional<FlashSize> FlashSizeOfImageCode(std::uint8_t code)
{
    for (const FlashSizeFacts &facts : kFlashSizes) {
        if (code == facts.imageCode)
            return facts.size;
    }
    return std::nullopt;
}

std::optional<FlashSize> SmallestFlashFor(std::uint64_t length)
{
    // The first fit is the smallest because the table ascends: 262144 bytes fit "2M", 262145 need
    // "4M", and more than 8388608 fit none. A length of 0 gives "2M".
    for (const FlashSizeFacts &facts : kFlashSizes) {
        if (facts.capacityBytes >= length)
            return facts.size;
    }
    return std::nullopt;
}

std::string FlashSizeNameList(std::string_view lastJoin)
{
    std::string list;
    for (std::size_t i = 0; i < kFlashSizes.size(); ++i) {
        // `lastJoin` replaces the comma before the final name only, so it must bring its own
        // spaces.
        if (i > 0)
            list += i + 1 == kFlashSizes.size() ? std::string(lastJoin) : ", ";
        list += kFlashSizes[i].name;
    }
    return list;
}

std::optional<FlashSize> FlashSizeSelector::sizeAt(int index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    // Largest first mirrors the index: with six sizes, row 0 becomes 5 ("64M") and row 5 becomes
    // 0. indexOf applies the same mirror to get back.
    const int ascending = m_order == Order::SmallestFirst ? index : count() - 1 - index;
    return kFlashSizes[static_cast<std::size_t>(ascending)].size;
}

const FlashSizeFacts *FlashSizeSelector::factsAt(int index) const
{
    const std::optional<FlashSize> size = sizeAt(index);
    return size ? &FactsOf(*size) : nullptr;
}

int FlashSizeSelector::indexOf(FlashSize size) const
{
    const int ascending = static_cast<int>(size);
    return m_order == Order::SmallestFirst ? ascending : count() - 1 - ascending;
}

std::optional<int> FlashSizeSelector::indexOf(std::string_view name) const
{
    const std::optional<FlashSize> size = FlashSizeNamed(name);
    return size ? std::optional<int>(indexOf(*size)) : std::nullopt;
}

std::vector<std::string> FlashSizeSelector::names() const
{
    std::vector<std::string> list;
    for (int index = 0; index < count(); ++index)
        list.push_back(FactsOf(*sizeAt(index)).name);
    return list;
}

} // namespace vox
