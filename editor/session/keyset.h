#pragma once

#include "editor/project/ckey.h"

#include <array>
#include <initializer_list>
#include <utility>

namespace vox {

// A set of the 24 keys, element 0 for "Key 1".
using KeySet = std::array<bool, kKeyCount>;

// The keys in the given ranges of key numbers (1 to 24, both ends included).
inline KeySet KeysIn(std::initializer_list<std::pair<int, int>> ranges)
{
    KeySet keys{};
    for (const auto &[first, last] : ranges)
        for (int key = first; key <= last; ++key)
            keys[static_cast<std::size_t>(key - 1)] = true;
    return keys;
}

inline KeySet AllKeys()
{
    return KeysIn({{1, kKeyCount}});
}

} // namespace vox
