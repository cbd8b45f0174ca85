#pragma once

#include <filesystem>

namespace vox {

// The temporary files and folders of this process that are still to be renamed or removed. A
// program stopped by a signal removes them on its way out (vxtool does), so an interrupted
// command leaves nothing of its own behind. Safe from any thread.
class TemporaryFiles
{
public:
    static void add(const std::filesystem::path &path);
    static void forget(const std::filesystem::path &path);
    // Removes every file and folder still listed.
    static void removeAll();
};

} // namespace vox
