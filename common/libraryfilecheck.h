#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>

namespace vox {

// Checks a shared library file before the system loader maps it: a regular file, an ELF header
// of this computer's word size and byte order, and program headers and loadable segments that
// lie inside the file. The loader maps a cut-short library anyway and the program then dies of
// SIGBUS when it touches the missing pages; this turns that into an error text.
bool CheckLibraryFile(const std::filesystem::path &path, Text &error);

class InputFile;
// The system's part of the check (libraryfilecheck_posix.cpp: ELF, libraryfilecheck_win.cpp:
// PE): what is wrong with the headers of the open file, or an empty text.
Text LibraryHeaderProblem(InputFile &file);

} // namespace vox
