/*
 * Adds up a playlist's size in units and decides from that total whether one more entry may join.
 */
#include "editor/project/playlistunits.h"

namespace vox {

int PlaylistUnits(const CSoundList &playlist)
{
    int units = 0;
    for (const CSound &entry : playlist)
        units += entry.isSound() ? 3 : 2;
    return units;
}

std::optional<Text> CapacityRefusal(PlaylistAddition addition, int units)
{
    // Each limit is tested on the total before the addition: a menu sound passes at 252 (252 + 3 =
    // 255), a menu silence at 253 (253 + 2 = 255), a double click or drop at 253 (253 + 3 = 256).
    switch (addition) {
    case PlaylistAddition::MenuSound:
        return units >= 253 ? std::optional<Text>(VOX_TEXT("CoreTexts", "Full, cannot insert more!")) : std::nullopt;
    case PlaylistAddition::MenuSilence:
        return units >= 254 ? std::optional<Text>(VOX_TEXT("CoreTexts", "Full, cannot insert more!")) : std::nullopt;
    case PlaylistAddition::DoubleClick:
    case PlaylistAddition::LibraryDrop:
        return units >= 254 ? std::optional<Text>(VOX_TEXT("CoreTexts", "Full, cannot Insert More!")) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace vox
