#pragma once

// The system's side of regularfile.h (regularfile_posix.cpp, regularfile_win.cpp): looking at a
// path without following it, and opening a file without following a link or waiting. Only
// regularfile.cpp uses these.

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

} // namespace vox::regularfile
