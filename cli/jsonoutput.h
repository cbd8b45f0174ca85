#pragma once

#include <nlohmann/json.hpp>

#include <ostream>

namespace vox::cli {

// Prints `json` indented, with a line break. Texts that are not valid UTF-8 (a file name in
// another encoding) are printed with each invalid byte replaced by U+FFFD, never refused.
void PrintJson(const nlohmann::json &json, std::ostream &out);

} // namespace vox::cli
