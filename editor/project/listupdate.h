#pragma once

namespace vox {

// Which lists a library or playlist command asks the window to rebuild. Rebuilding the library
// list also recomputes the usage figures.
enum class ListUpdate {
    None,               // nothing changed and nothing is redrawn (a refusal)
    Playlist,           // the playlist list
    PlaylistAndLibrary, // the playlist list, then the library list
};

} // namespace vox
