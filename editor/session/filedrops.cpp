/*
 * Chains a load into the library with appending the loaded rows to the playlist.
 */
#include "editor/session/filedrops.h"

#include "editor/audio/loadsoundscommand.h"
#include "editor/project/playlistcommands.h"

namespace vox {

ListUpdate DropFilesOnPlaylist(LoadSoundsCommand &load, PlaylistCommands &playlist,
                               const std::vector<std::string> &paths)
{
    load.LoadFiles(paths);
    if (load.addedRows().empty())
        return ListUpdate::None;
    for (const int row : load.addedRows())
        if (playlist.DropFromLibrary(row) == ListUpdate::None)
            break;
    // Answered even when the playlist refused a row, because the library has already grown.
    return ListUpdate::PlaylistAndLibrary;
}

} // namespace vox
