#pragma once

#include "common/text.h"

#include <filesystem>

namespace vox {

// What stands at a path. Its last part is never followed: a symbolic link is a Link.
enum class FileKind { Missing, Regular, Folder, Device, Fifo, Socket, Link, Other };

// What stands at `path` itself; Missing also when it cannot be looked at.
FileKind KindAt(const std::filesystem::path &path);

// Why what stands at `path` is not used as a file ("PATH is a device, not a file"); empty for a
// regular file and for nothing there. A link is named as a link.
Text NotAFileText(const std::filesystem::path &path, FileKind kind);

// Whether an output that replaces `path` (a save) may go there: nothing, a regular file or a link
// (which the save follows or replaces as it is told). A device, a FIFO, a socket or a folder is
// never replaced; the answer is then why.
Text OutputRefusal(const std::filesystem::path &path);

// Removes what a failed or abandoned output left at `path`: a file or a link. Anything else there
// (a device, a FIFO, a socket, a folder) was refused, never written, and stays.
void RemoveFailedOutput(const std::filesystem::path &path);

enum class SmallFileAccess {
    Read,
    ReadWrite,
    ReadWriteCreate, // made, empty, when it is not there
};

// A small file of the program's own (a lock file, a settings file, a log), opened so that nothing
// put in its place is misused: never through a symbolic link, never waiting (a FIFO is refused at
// once), and only a regular file with one name, since writing a hard link changes a file
// elsewhere. On success `descriptor` is open; close it with CloseSmallFile.
struct SmallFile
{
    int descriptor = -1;
    // The system's error when it refused the open (ENOENT, EACCES, EROFS ...); 0 when the file was
    // refused for what it is.
    int errorNumber = 0;
    Text error; // why not, naming the file
};
SmallFile OpenSmallFile(const std::filesystem::path &path, SmallFileAccess access);
void CloseSmallFile(int descriptor);

} // namespace vox
