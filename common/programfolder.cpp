/*
 * Follows the kernel's /proc/self/exe link to the executable and answers its parent; an unreadable
 * link gives the working directory.
 */
#include "common/programfolder.h"

#include <system_error>

namespace vox {

std::filesystem::path ProgramFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error);
    return executable.parent_path();
}

} // namespace vox
