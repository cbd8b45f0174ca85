#include "common/temporaryfolder.h"

#include "common/temporaryfiles.h"

// The folder's making is the system's part: temporaryfolder_posix.cpp, temporaryfolder_win.cpp.
namespace vox {

TemporaryFolder::~TemporaryFolder()
{
    if (!m_path.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
        TemporaryFiles::forget(m_path);
    }
}

} // namespace vox
