#pragma once

// The system's side of InputFile (inputfile_posix.cpp, inputfile_win.cpp): opening, reading and
// seeking, and what kind of file a path names. Only inputfile.cpp uses these.

#include "common/text.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace vox::inputfile {

// What a path names, as far as a reader cares.
enum class Kind { Regular, Folder, Pipe, Socket, Device, Other };

#ifndef _WIN32
// What a file of the mode `stat` gives is (inputfile_posix.cpp).
Kind KindOfMode(unsigned int mode);
#endif

// Why a file of this kind is refused, or an empty text for a regular file (shared, inputfile.cpp).
Text KindRefusal(Kind kind);
Text NotFoundText();

// A regular file opened for reading, its length in `size`; -1 with `reason` otherwise.
int OpenRegular(const std::filesystem::path &path, std::uint64_t &size, Text &reason);
void CloseFile(int descriptor);
// Up to `count` bytes; 0 at the end of the file, -1 with errno set on an error.
long long ReadPart(int descriptor, void *buffer, std::size_t count);
// False with errno set on an error.
bool SeekTo(int descriptor, std::uint64_t offset);
// Why the file at `path` cannot be read (empty when it is a regular file), with its length.
Text Refusal(const std::filesystem::path &path, std::uint64_t &size);

} // namespace vox::inputfile
