#include "editor/project/filecopier.h"

#include "editor/project/cfexeption.h"

#include <filesystem>
#include <unistd.h>

namespace fs = std::filesystem;

namespace vox {
namespace {

enum class PathKind { Missing, File, Folder };

// Asks the file system what `path` is. A path whose attributes cannot be read for another reason
// than its absence is a failure: copying past it would report success for a copy never made.
PathKind KindOf(const std::string &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::not_found)
        return PathKind::Missing;
    if (error)
        throw CFExeption(error.value(), "Cannot read the attributes of " + path);
    return status.type() == fs::file_type::directory ? PathKind::Folder : PathKind::File;
}

} // namespace

bool FileCopier::Copy(const std::string &source, const std::string &destination)
{
    try {
        const PathKind sourceKind = KindOf(source);
        if (sourceKind == PathKind::Missing)
            throw CFExeption(source + " not found");
        const PathKind destinationKind = KindOf(destination);
        if (destinationKind == PathKind::Missing)
            throw CFExeption(destination + " not found");
        if (sourceKind == PathKind::Folder)
            throw CFExeption(source + " is a folder, not a file");

        std::string target = destination;
        if (destinationKind == PathKind::Folder) {
            if (target.empty() || target.back() != '/')
                target += '/';
            target += fs::path(source).filename().string();
        }
        copyFile(source, target);
        return true;
    } catch (const CFExeption &failure) {
        m_lastErrorText = failure.text;
        m_lastErrorCode = failure.code;
        return false;
    }
}

// Copies beside the target first and renames into place, so a failed copy never leaves a
// half-written file where the old one was.
void FileCopier::copyFile(const std::string &source, const std::string &target)
{
    std::error_code error;
    if (fs::equivalent(source, target, error))
        return;
    const std::string partial = target + ".copying-" + std::to_string(::getpid());
    fs::copy_file(source, partial, fs::copy_options::overwrite_existing, error);
    if (!error)
        fs::rename(partial, target, error);
    if (error) {
        std::error_code ignored;
        fs::remove(partial, ignored);
        throw CFExeption(error.value(), "Cannot copy " + source + " to " + target);
    }
}

} // namespace vox
