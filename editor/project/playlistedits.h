#pragma once

#include "editor/project/csoundlist.h"

#include <optional>

namespace vox {

// Inserts `entry` in front of the row `before`; with no row (or a row past the end) it goes to
// the end. This is the playlist's insertion point: the first selected row.
void InsertAtInsertionPoint(CSoundList &playlist, std::optional<int> before, const CSound &entry);

// Moves the entry at `dragIndex` so that it ends up at `dropIndex`: moved down, it lands just
// after the row it was dropped on; moved up, just before it. False (nothing moved) when either
// index is not a row.
bool MovePlaylistEntry(CSoundList &playlist, int dragIndex, int dropIndex);

} // namespace vox
