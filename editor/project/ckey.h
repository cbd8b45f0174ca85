#pragma once

#include "common/text.h"

#include <array>
#include <cstdint>

namespace vox {

constexpr int kKeyCount = 24;

// The key function codes; the code is also the byte the flash image carries for a key.
enum class KeyFunction : std::int32_t {
    NoFunction = 0,
    EdgeRetrigger = 1,
    EdgeNoRetrigger = 2,
    LevelHoldLoop = 3,
    LevelLoop = 4,
    OnOff = 5,
    NextUnloop = 6,
    PrevUnloop = 7,
    NextLoop = 8,
    PrevLoop = 9,
    LevelUnloop = 10,
    Pause = 11,
    VolumeUp = 12,
    VolumeDown = 13,
    Stop = 14,
};

constexpr int kKeyFunctionCount = 15;

// The text the key setup dialog shows for a key function code, or "" for an unknown code.
const char *KeyFunctionText(std::int32_t code);
// The same, to be translated where it is shown.
Text KeyFunctionName(std::int32_t code);

// What each of the 24 keys does: element 0 is "Key 1".
struct CKey
{
    std::array<std::int32_t, kKeyCount> keyFunction{};

    static CKey AllEdgeRetrigger()
    {
        CKey keys;
        keys.keyFunction.fill(static_cast<std::int32_t>(KeyFunction::EdgeRetrigger));
        return keys;
    }
};

} // namespace vox
