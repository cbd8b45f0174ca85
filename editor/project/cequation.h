#pragma once

#include "editor/project/ckey.h"

#include <array>
#include <cstdint>

namespace vox {

constexpr int kEquationCount = 220;

// Which equation each of the 24 keys plays: element 0 is "Key 1". Key k plays equation k-1
// unless told otherwise.
struct CEquation
{
    std::array<std::int32_t, kKeyCount> equationNumber{};

    CEquation()
    {
        for (int i = 0; i < kKeyCount; ++i)
            equationNumber[static_cast<std::size_t>(i)] = i;
    }
};

} // namespace vox
