#include "common/regularfile.h"

namespace vox {

// The refusals only QuickBurner's small files meet so far: plain English, as QuickBurner's own
// texts are; VoxBuilder's translations would take them once a file of its own is opened here.
namespace regularfile {

Text HardLinkRefusal()
{
    return Text::verbatim("it has another name (a hard link), so writing it would change another file too");
}

Text SymbolicLinkRefusal()
{
    return Text::verbatim("it is a symbolic link, which is not followed");
}

} // namespace regularfile

RegularFile::~RegularFile()
{
    close();
}

bool RegularFile::ReadSmallFile(const std::filesystem::path &path, std::string &contents, Text &reason, bool *missing)
{
    RegularFile file;
    return file.open(path, Mode::Read, reason, missing) && file.readAll(contents, reason);
}

} // namespace vox
