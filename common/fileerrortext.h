#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>

namespace vox {

// The report of a failed file operation: `Cannot delete "PATH": reason.` (no reason when
// `errorNumber` is 0).
Text FileErrorText(const Text &action, const std::filesystem::path &path, int errorNumber);

} // namespace vox
