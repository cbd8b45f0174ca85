#pragma once

#include <CLI/Validators.hpp>

namespace vox::cli {

// CLI11's ExistingFile check, with its messages, reading the name as UTF-8 (PathFromUtf8): CLI11
// hands the name to the system as it is, which Windows reads in the code page, so a file under
// "Zoë/声音" would not exist.
CLI::Validator ExistingFile();

} // namespace vox::cli
