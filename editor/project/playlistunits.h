#pragma once

#include "editor/project/csoundlist.h"

namespace vox {

// The playlist editor's size measure of an equation: 3 units for every sound entry and 2 for
// every silence entry, whatever its length. The editor refuses entries by this count; the image
// compiler checks the real encoded size, which long silences can push above it.
int PlaylistUnits(const CSoundList &playlist);

} // namespace vox
