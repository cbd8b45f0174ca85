#pragma once

#include "common/text.h"

#include "editor/project/csoundlist.h"

#include <optional>
#include <string>

namespace vox {

// The size of a playlist in units: 3 for each sound entry and 2 for each silence.
int PlaylistUnits(const CSoundList &playlist);

// The ways an entry joins a playlist; each has its own capacity limit.
enum class PlaylistAddition {
    MenuSound,   // "&Insert" > "WAV / MP3 / WMA"
    MenuSilence, // "&Insert" > a fixed silence or "&User Defined Silence"
    DoubleClick, // a double click on a library row
    LibraryDrop, // a library row dropped on the playlist
};

// The message that refuses `addition` to a playlist of `units` units, or nullopt when it fits.
// The menu never lets a playlist pass 255 units; a double click or a drop may reach 256.
std::optional<Text> CapacityRefusal(PlaylistAddition addition, int units);

} // namespace vox
