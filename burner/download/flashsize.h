#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qb {

// The download tool's flash size selection: "2M" (index 0) up to "64M" (index 5), each a
// number of megabits.
class FlashSize
{
public:
    static const std::vector<std::string> &names();
    static std::optional<int> indexOf(const std::string &name);

    // The capacity in bits the status text shows and the size check uses; 0 without a selection.
    static std::uint32_t capacityBits(std::optional<int> index);
    static std::uint32_t capacityBytes(std::optional<int> index) { return capacityBits(index) / 8; }

    // The period of the window's erase progress timer: one percent per tick.
    static std::optional<int> eraseTickMilliseconds(std::optional<int> index);
};

} // namespace qb
