#pragma once

#include "common/flashsize.h"

#include <cstdint>
#include <optional>

namespace qb {

// The download tool's flash size choice: none until the user picks a size.
using FlashChoice = std::optional<vox::FlashSize>;

// The capacity in bits the status text shows and the size check uses; 0 without a choice.
std::uint32_t CapacityBits(FlashChoice choice);

} // namespace qb
