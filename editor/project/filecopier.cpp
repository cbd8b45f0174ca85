#include "editor/project/filecopier.h"

#include "common/inputfile.h"
#include "common/nofollowfolder.h"
#include "common/pathtext.h"
#include "common/savefile.h"
#include "editor/project/cfexeption.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace vox {
namespace {

enum class PathKind { Missing, File, Folder };

constexpr std::size_t kCopyBlock = 1 << 16;

// Asks the file system what `path` is. A path whose attributes cannot be read for another reason
// than its absence is a failure: copying past it would report success for a copy never made.
PathKind KindOf(const std::string &path)
{
    std::error_code error;
    const fs::file_status status = fs::status(PathFromUtf8(path), error);
    if (status.type() == fs::file_type::not_found)
        return PathKind::Missing;
    if (error)
        //: %1 is a path, %2 the system's reason
        throw CFExeption(error.value(), VOX_TEXT("CoreTexts", "Cannot read the attributes of %1: %2").arg(path));
    return status.type() == fs::file_type::directory ? PathKind::Folder : PathKind::File;
}

} // namespace

bool FileCopier::Copy(const std::string &source, const std::string &destination)
{
    return run([&] {
        const PathKind sourceKind = KindOf(source);
        if (sourceKind == PathKind::Missing)
            throw CFExeption(VOX_TEXT("CoreTexts", "%1 not found").arg(source));
        const PathKind destinationKind = KindOf(destination);
        if (destinationKind == PathKind::Missing)
            throw CFExeption(VOX_TEXT("CoreTexts", "%1 not found").arg(destination));
        if (sourceKind == PathKind::Folder)
            throw CFExeption(VOX_TEXT("CoreTexts", "%1 is a folder, not a file").arg(source));
        // The copy goes into the folder, never through a link into the one it points to.
        if (destinationKind == PathKind::Folder && NoFollowFolder::IsLink(PathFromUtf8(destination)))
            throw CFExeption(NoFollowFolder::LinkRefusal(PathFromUtf8(destination)));

        std::string target = destination;
        if (destinationKind == PathKind::Folder) {
            if (target.empty() || target.back() != '/')
                target += '/';
            target += Utf8FromPath(PathFromUtf8(source).filename());
        }
        copyFile(source, target, target);
    });
}

bool FileCopier::CopyTo(const std::string &source, const std::string &target, const std::string &shownTarget)
{
    return run([&] {
        const PathKind sourceKind = KindOf(source);
        if (sourceKind == PathKind::Missing)
            throw CFExeption(VOX_TEXT("CoreTexts", "%1 not found").arg(source));
        if (sourceKind == PathKind::Folder)
            throw CFExeption(VOX_TEXT("CoreTexts", "%1 is a folder, not a file").arg(source));
        copyFile(source, target, shownTarget);
    });
}

bool FileCopier::run(const std::function<void()> &copy)
{
    try {
        copy();
        return true;
    } catch (const CFExeption &failure) {
        m_lastErrorText = failure.text;
        m_lastErrorCode = failure.code;
        return false;
    }
}

// Copies through a save file, so a failed copy never leaves a half-written file where the old
// one was, and a failure names its real cause (a full disk, a read-only folder). A link at the
// target is replaced by the copy; the file it points to stays as it was.
void FileCopier::copyFile(const std::string &source, const std::string &target, const std::string &shownTarget)
{
    std::error_code error;
    if (!NoFollowFolder::IsLink(PathFromUtf8(target)) && fs::equivalent(PathFromUtf8(source), PathFromUtf8(target), error))
        return;
    InputFile input;
    if (!input.open(PathFromUtf8(source)))
        throw CFExeption(input.errorString());
    SaveFile output(PathFromUtf8(target), nullptr, SaveFile::Links::Replace);
    const auto failed = [&] {
        if (output.refused())
            return CFExeption(output.errorString());
        //: %1 and %2 are paths, %3 the system's reason
        return CFExeption(output.errorNumber(), VOX_TEXT("CoreTexts", "Cannot copy %1 to %2: %3").arg(source).arg(shownTarget));
    };
    if (!output.open())
        throw failed();
    std::vector<std::uint8_t> buffer(kCopyBlock);
    for (std::size_t got = buffer.size(); got == buffer.size();) {
        if (!input.read(buffer.data(), buffer.size(), got))
            throw CFExeption(input.errorString());
        if (!output.write(std::span(buffer).first(got)))
            throw failed();
    }
    if (!output.commit())
        throw failed();
}

} // namespace vox
