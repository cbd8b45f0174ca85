#pragma once

#include "common/text.h"

#include <filesystem>
#include <string>

namespace vox {

// A fresh folder of our own under `parent` (readable by this user only), removed with everything
// in it when the object goes. Commands keep their intermediate files there, so no file of the
// user's is ever overwritten or deleted by them.
class TemporaryFolder
{
public:
    TemporaryFolder() = default;
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;

    // Makes the folder "<parent>/<prefix>XXXXXX"; false with a reason when that fails.
    bool create(const std::filesystem::path &parent, const std::string &prefix, Text &error);

    const std::filesystem::path &path() const { return m_path; }

    // The system's folder for temporary files (TMPDIR or /tmp; on Windows the user's own).
    static std::filesystem::path SystemFolder(std::error_code &error);

private:
    std::filesystem::path m_path;
};

} // namespace vox
