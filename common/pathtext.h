#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vox {

// Paths are UTF-8 text inside the programs (project files, messages, options). The system sees
// them in its own form: the same bytes on Linux, UTF-16 on Windows, where a path made from a
// plain std::string would be read in the local code page and a name such as "Zoë" or "声音" lost.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8FromPath(const std::filesystem::path &path);
// An environment variable (a folder, a setting that names a file) as UTF-8, or nothing when it
// is not set. Windows keeps the environment in UTF-16, and getenv() gives it in the code page.
std::optional<std::string> Utf8Environment(const char *name);

} // namespace vox
