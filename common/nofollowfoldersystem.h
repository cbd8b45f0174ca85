#pragma once

// The system's side of NoFollowFolder (nofollowfolder_posix.cpp, nofollowfolder_win.cpp): opening
// the folder itself and removing an entry without following links. Only nofollowfolder.cpp
// uses these; the listing and the lock are the twins' own members.

#include <filesystem>
#include <string>

namespace vox::nofollowfolder {

// The folder opened, never through a link; -1 with `errorNumber` set, and `isLink` when the
// folder is a symbolic link.
int OpenFolder(const std::filesystem::path &folder, int &errorNumber, bool &isLink);
void CloseFolder(int descriptor);
// Removes the file or link `name` (one part, checked) of the open folder: 0 or an errno; a
// folder is refused with EISDIR, and one not there gives ENOENT.
int RemoveEntry(int descriptor, const std::filesystem::path &folder, const std::string &name);

} // namespace vox::nofollowfolder
