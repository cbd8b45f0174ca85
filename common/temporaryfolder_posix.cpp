#include "common/temporaryfolder.h"

#include "common/temporaryfiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vox {

std::filesystem::path TemporaryFolder::SystemFolder(std::error_code &error)
{
    return std::filesystem::temp_directory_path(error);
}

bool TemporaryFolder::create(const std::filesystem::path &parent, const std::string &prefix, Text &error)
{
    // mkdtemp picks a name nobody holds and makes the folder with owner-only rights in one step.
    std::string pattern = (parent / (prefix + "XXXXXX")).string();
    errno = 0;
    if (!::mkdtemp(pattern.data())) {
        //: %1 is a folder, %2 the system's reason
        error = VOX_TEXT("CoreTexts", "Cannot make a folder in %1: %2").arg(parent.string()).arg(std::strerror(errno));
        return false;
    }
    m_path = pattern;
    TemporaryFiles::add(m_path);
    return true;
}

} // namespace vox
