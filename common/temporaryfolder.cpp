#include "common/temporaryfolder.h"

#include "common/temporaryfiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vox {

TemporaryFolder::~TemporaryFolder()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        TemporaryFiles::forget(m_path);
    }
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
