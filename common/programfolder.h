#pragma once

#include <filesystem>

namespace vox {

// The folder of the running program's executable. Companion files and the libraries the
// programs load live there, and nowhere else is searched.
std::filesystem::path ProgramFolder();

} // namespace vox
