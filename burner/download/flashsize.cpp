/*
 * Maps a flash size index to its name, capacity and erase timer period, with 0 bits or no period
 * for an absent or out-of-range index.
 */
#include "burner/download/flashsize.h"

namespace qb {

const std::vector<std::string> &FlashSize::names()
{
    static const std::vector<std::string> list = {"2M", "4M", "8M", "16M", "32M", "64M"};
    return list;
}

std::optional<int> FlashSize::indexOf(const std::string &name)
{
    const auto &list = names();
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == name)
            return int(i);
    }
    return std::nullopt;
}

static bool isValid(std::optional<int> index)
{
    return index && *index >= 0 && *index < int(FlashSize::names().size());
}

std::uint32_t FlashSize::capacityBits(std::optional<int> index)
{
    // Each index doubles the capacity: index 3, "16M", gives 2097152 << 3 = 16777216 bits.
    return isValid(index) ? std::uint32_t(2097152) << *index : 0;
}

std::optional<int> FlashSize::eraseTickMilliseconds(std::optional<int> index)
{
    if (!isValid(index))
        return std::nullopt;
    // At one percent per tick, 200 ms fills the bar in 20 seconds, 400 ms in 40 and 800 ms in 80.
    if (*index <= 3)
        return 200;
    return *index == 4 ? 400 : 800;
}

} // namespace qb
