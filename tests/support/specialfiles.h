#pragma once

#include <filesystem>
#include <string>

namespace vox::test {

// What may stand where a program expects a plain file: the cases of the tests that check it is
// never replaced, written or waited on.
enum class SpecialFile { Device, Fifo, Socket, Folder };

const char *NameOf(SpecialFile kind);
// Makes one at `path`. A device node is a copy of /dev/null made with mknod, which takes root
// (or CAP_MKNOD): the answer is then why it cannot be made, "" when it was made.
std::string MakeSpecialFile(const std::filesystem::path &path, SpecialFile kind);
// Whether `path` is still the special file MakeSpecialFile made there (a device node still the
// null device), not a file put in its place.
bool IsStillSpecial(const std::filesystem::path &path, SpecialFile kind);

} // namespace vox::test
