/*
 * Accepts a name when its status can be read and it is not a directory, returning the empty string
 * that CLI11 takes as success; a failed status query is reported like a missing file.
 */
#include "cli/existingfile.h"

#include "common/pathtext.h"

#include <filesystem>

namespace vox::cli {

CLI::Validator ExistingFile()
{
    return CLI::Validator(
        [](std::string &name) -> std::string {
            std::error_code error;
            const std::filesystem::file_status status = std::filesystem::status(PathFromUtf8(name), error);
            if (error || !std::filesystem::exists(status))
                return "File does not exist: " + name;
            if (std::filesystem::is_directory(status))
                return "File is actually a directory: " + name;
            return {};
        },
        "FILE");
}

} // namespace vox::cli
