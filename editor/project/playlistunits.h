#pragma once

#include "editor/project/csoundlist.h"

namespace vox {

// The size of a playlist in units: 3 for each sound entry and 2 for each silence.
int PlaylistUnits(const CSoundList &playlist);

} // namespace vox
