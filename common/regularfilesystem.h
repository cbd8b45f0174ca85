#pragma once

// The system's side of regularfile.h (regularfile_posix.cpp, regularfile_win.cpp): looking at a
// path without following it, and opening a file without following a link or waiting. Used by
// regularfile.cpp, and by the other system sources of common for what a file is.

#include "common/regularfile.h"

#include <cstdint>
#include <filesystem>

namespace vox::regularfile {

FileKind KindAt(const std::filesystem::path &path);
// `path` opened without following a link in its last part and without waiting for a FIFO's other
// end (a device is looked at first and never opened); -1 with `errorNumber` set.
int OpenNoFollow(const std::filesystem::path &path, SmallFileAccess access, int &errorNumber);
// What the open file is and how many names it has; false when the system cannot say.
bool Describe(int descriptor, FileKind &kind, std::uint64_t &names);
void CloseFile(int descriptor);

#ifdef _WIN32
// What an open handle is (one opened as a link itself is a Link) and how many names it has.
FileKind KindOfHandle(void *handle, std::uint64_t &names);
#else
// What a file of this st_mode is.
FileKind KindOfMode(unsigned mode);
#endif

} // namespace vox::regularfile
