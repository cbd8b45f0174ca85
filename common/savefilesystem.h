#pragma once

// The system's side of SaveFile (savefilesystem_posix.cpp, savefilesystem_win.cpp): creating, flushing and
// renaming its temporary file. Only savefile.cpp uses these.

#include <cstdint>
#include <filesystem>

namespace vox::savefile {

// The file a path names once its symbolic links are followed; a dangling link names the file it
// would point to.
std::filesystem::path FollowLinks(std::filesystem::path path);
long CurrentProcess();
// Whether the process `process` has ended (a running one, even one that merely has the same
// number now, keeps its files).
bool ProcessGone(long process);
// Whether this program may write both `file` and the folder beside it.
bool CanWriteFileAndFolder(const std::filesystem::path &file);
// A new file at `temporary` (never one a link left there), with the permissions of `original`
// where that is a file; -1 with errno set when it cannot be made.
int CreateTemporary(const std::filesystem::path &temporary, const std::filesystem::path &original);
bool WriteAt(int descriptor, std::uint64_t offset, const std::uint8_t *bytes, std::size_t count);
void CloseFile(int descriptor);
void RemoveFile(const std::filesystem::path &file);
// Flushes (when `toDisk`), closes and puts `temporary` in the place of `target`: 0 or an errno.
int Replace(int descriptor, const std::filesystem::path &temporary, const std::filesystem::path &target, bool toDisk);

} // namespace vox::savefile
