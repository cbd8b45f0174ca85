#pragma once

#include "editor/image/imagelayout.h"
#include "editor/project/csoundlist.h"
#include "editor/project/records.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vox {

// The front of the flash image: the header, the key table of the control mode, the equation
// count at byte 28, the flash size code at byte 30 and, in Matrix3x8 mode, the key equation bytes
// at 0x10A. Bytes no step writes are 0x00.
class ImageHeader
{
public:
    using Bytes = std::array<std::uint8_t, image::kFrontSize>;

    static Bytes Build(const COptions &options, const CKey &keys, const CEquation &keyEquations,
                       const std::array<CSoundList, kEquationCount> &equations, int flashSizeIndex);

    // Byte 28: one more than the number of the first equation without entries, or 0xDD.
    static std::uint8_t EquationCountByte(const std::array<CSoundList, kEquationCount> &equations);
    // The function byte of a key: the code when it is 0 to 14, else 0xFF.
    static std::uint8_t KeyFunctionByte(std::int32_t keyFunction);
    // The equation byte of a key: the number when it is 0 to 220, else 0xFF.
    static std::uint8_t KeyEquationByte(std::int32_t equationNumber);

    // The keys (1 to 24) whose entries a control mode writes from the key table offset, in order;
    // kBlankEntry for an entry of two bytes 0xFF. Empty for modes with a table of their own.
    static constexpr int kBlankEntry = -1;
    static std::vector<int> KeyTableKeys(ControlMode mode);

    // Where the key table starts: 8, or 10 in external mode.
    static std::uint32_t KeyTableOffset(bool externalMode) { return externalMode ? 10 : 8; }
};

} // namespace vox
