#pragma once

#include <functional>

namespace vox {

// Which lists a library or playlist command asks the window to rebuild. Rebuilding the library
// list also recomputes the usage figures.
enum class ListUpdate {
    None,               // nothing changed and nothing is redrawn (a refusal)
    Playlist,           // the playlist list
    PlaylistAndLibrary, // the playlist list, then the library list
};

// Rebuilds the lists a command changed before the command tells the user about it, so that a
// closing message stands over the lists as they now are.
using RedrawLists = std::function<void(ListUpdate)>;

} // namespace vox
