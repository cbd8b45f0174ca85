#pragma once

#include "editor/project/csoundlist.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace vox {

// Turns an equation playlist into the codes of its 256-byte image slot: a sound is 0x44 and its
// library position (high byte first), a silence is cut into 0x81 (seconds) and 0x80 (milliseconds)
// chunks.
class EquationCoder
{
public:
    explicit EquationCoder(const CSoundList &library);

    // The entry codes of `playlist`, without the 0xFF fill of the slot.
    std::vector<std::uint8_t> Encode(const CSoundList &playlist) const;
    // The library position a playlist sound plays: the first library sound with the same path,
    // or the fallback slot 509.
    int SlotOf(const std::string &path) const;

    // How many bytes the entry codes of `playlist` take.
    static std::size_t CodeSize(const CSoundList &playlist);
    static void AppendSilence(std::int32_t lengthMs, std::vector<std::uint8_t> &codes);

private:
    std::unordered_map<std::string, int> m_slotOfPath;
};

} // namespace vox
