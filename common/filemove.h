#pragma once

#include <filesystem>

namespace vox {

// Moves within one file system that never write over what stands at the target, for the files a
// project keeps aside and puts back. Each answers 0 or the system's error number.

// Renames `from` to `to`; EEXIST when something stands at `to` already (nothing is replaced).
int MoveWithoutReplacing(const std::filesystem::path &from, const std::filesystem::path &to);
// Swaps the files (or links) at `one` and `other`, both of which exist.
int ExchangeFiles(const std::filesystem::path &one, const std::filesystem::path &other);
// Makes `link` a second name of the file `existing` (a link stays a link); where the file system
// has no such names, a copy of it. Nothing at `link` is replaced.
int KeepSecondName(const std::filesystem::path &existing, const std::filesystem::path &link);

} // namespace vox
