#include "common/ownfile.h"

namespace vox {

// The refusals only QuickBurner's small files meet so far: plain English, as QuickBurner's own
// texts are; VoxBuilder's translations would take them once a file of its own is opened here.
namespace ownfile {

Text HardLinkRefusal()
{
    return Text::verbatim("it has another name (a hard link), so writing it would change another file too");
}

Text SymbolicLinkRefusal()
{
    return Text::verbatim("it is a symbolic link, which is not followed");
}

} // namespace ownfile

OwnFile::~OwnFile()
{
    close();
}

bool OwnFile::ReadSmallFile(const std::filesystem::path &path, std::string &contents, Text &reason, bool *missing)
{
    OwnFile file;
    return file.open(path, Mode::Read, reason, missing) && file.readAll(contents, reason);
}

} // namespace vox
