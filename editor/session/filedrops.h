#pragma once

#include "editor/project/listupdate.h"

#include <string>
#include <vector>

namespace vox {

class LoadSoundsCommand;
class PlaylistCommands;

// Sound files dropped from the desktop's file manager onto the playlist: Load takes them into the
// library with its own checks and messages, then each file it loaded joins the end of the current
// equation as a library row dropped on the playlist does. The first refusal of the playlist ends
// the appending; the files stay in the library. Answers the lists the window rebuilds.
ListUpdate DropFilesOnPlaylist(LoadSoundsCommand &load, PlaylistCommands &playlist,
                               const std::vector<std::string> &paths);

} // namespace vox
