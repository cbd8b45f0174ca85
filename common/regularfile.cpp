#include "common/regularfile.h"

#include "common/pathtext.h"
#include "common/regularfilesystem.h"

#include <cerrno>
#include <cstring>

namespace vox {
namespace {

SmallFile Refused(Text reason)
{
    SmallFile file;
    file.error = std::move(reason);
    return file;
}

SmallFile Failed(const std::filesystem::path &path, int errorNumber)
{
    SmallFile file;
    file.errorNumber = errorNumber;
    //: %1 is a file, %2 the system's reason
    file.error = VOX_TEXT("CoreTexts", "Cannot open %1: %2").arg(Utf8FromPath(path)).arg(std::strerror(errorNumber));
    return file;
}

} // namespace

FileKind KindAt(const std::filesystem::path &path)
{
    return regularfile::KindAt(path);
}

Text NotAFileText(const std::filesystem::path &path, FileKind kind)
{
    const std::string shown = Utf8FromPath(path);
    switch (kind) {
    case FileKind::Missing:
    case FileKind::Regular: return {};
    //: %1 is a path
    case FileKind::Folder: return VOX_TEXT("CoreTexts", "%1 is a folder, not a file").arg(shown);
    //: %1 is a path; a device such as /dev/null
    case FileKind::Device: return VOX_TEXT("CoreTexts", "%1 is a device, not a file").arg(shown);
    //: %1 is a path; a FIFO is a named pipe
    case FileKind::Fifo: return VOX_TEXT("CoreTexts", "%1 is a FIFO, not a file").arg(shown);
    //: %1 is a path
    case FileKind::Socket: return VOX_TEXT("CoreTexts", "%1 is a socket, not a file").arg(shown);
    //: %1 is a path
    case FileKind::Link: return VOX_TEXT("CoreTexts", "%1 is a symbolic link, not a file").arg(shown);
    case FileKind::Other: break;
    }
    //: %1 is a path
    return VOX_TEXT("CoreTexts", "%1 is not a regular file").arg(shown);
}

Text OutputRefusal(const std::filesystem::path &path)
{
    const FileKind kind = KindAt(path);
    return kind == FileKind::Link ? Text() : NotAFileText(path, kind);
}

void RemoveFailedOutput(const std::filesystem::path &path)
{
    std::error_code ignored;
    if (OutputRefusal(path).empty())
        std::filesystem::remove(path, ignored);
}

SmallFile OpenSmallFile(const std::filesystem::path &path, SmallFileAccess access)
{
    // A look first: opening a device can act by itself (a tape rewinds, a watchdog starts).
    if (Text refusal = NotAFileText(path, KindAt(path)); !refusal.empty())
        return Refused(std::move(refusal));
    int errorNumber = 0;
    const int descriptor = regularfile::OpenNoFollow(path, access, errorNumber);
    if (descriptor < 0) {
        // Swapped in since the look, or a socket, which cannot be opened at all.
        Text refusal = NotAFileText(path, KindAt(path));
        return refusal.empty() ? Failed(path, errorNumber) : Refused(std::move(refusal));
    }
    // What was opened decides: the look before could be out of date.
    FileKind kind = FileKind::Other;
    std::uint64_t names = 0;
    if (!regularfile::Describe(descriptor, kind, names)) {
        regularfile::CloseFile(descriptor);
        return Failed(path, EIO);
    }
    Text refusal = NotAFileText(path, kind);
    if (refusal.empty() && names > 1)
        //: %1 is a path, %2 how many names the file has
        refusal = VOX_TEXT("CoreTexts", "%1 is a hard link (the file has %2 names), not a file of its own")
                      .arg(Utf8FromPath(path))
                      .arg(names);
    if (!refusal.empty()) {
        regularfile::CloseFile(descriptor);
        return Refused(std::move(refusal));
    }
    SmallFile file;
    file.descriptor = descriptor;
    return file;
}

void CloseSmallFile(int descriptor)
{
    regularfile::CloseFile(descriptor);
}

} // namespace vox
