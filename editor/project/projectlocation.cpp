/*
 * Resolves a project folder to the file of the same name inside it: "a/N.vxproj/" gives
 * "a/N.vxproj/N.vxproj" if that is a regular file, otherwise the path comes back unchanged.
 */
#include "editor/project/projectlocation.h"

#include "common/pathtext.h"

#include <filesystem>
#include <system_error>

namespace vox {

std::string ProjectFileOf(const std::string &chosen)
{
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path folder = PathFromUtf8(chosen);
    if (!fs::is_directory(folder, error))
        return chosen;
    if (!folder.has_filename())
        folder = folder.parent_path(); // "NAME.vxproj/" as a shell completes it
    const fs::path file = folder / folder.filename();
    return fs::is_regular_file(file, error) ? Utf8FromPath(file) : chosen;
}

} // namespace vox
