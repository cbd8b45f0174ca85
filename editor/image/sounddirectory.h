#pragma once

#include <cstdint>
#include <vector>

namespace vox {

// The 510 sound slots: slot i below the library's size holds library sound i, every further slot
// a filler copy of the encoded silence.
class SoundDirectory
{
public:
    // The start address of every slot: 0x17FF0 plus the sizes of the slots before it, where a
    // library slot counts its encoded size and a filler slot counts `fillerStep`.
    static std::vector<std::uint64_t> SlotAddresses(const std::vector<std::uint64_t> &librarySizes, int fillerStep);

    // The 510 entries of 8 bytes: rate code, address bytes, 88 01 FF. Filler slots use the 8000 Hz code.
    static std::vector<std::uint8_t> Build(const std::vector<std::uint64_t> &addresses,
                                           const std::vector<std::int32_t> &libraryRates);
};

} // namespace vox
