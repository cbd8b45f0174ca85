#include "common/regularfile.h"

namespace vox {

namespace regularfile {

Text HardLinkRefusal()
{
    return VOX_TEXT("CoreTexts", "it has another name (a hard link), so writing it would change another file too");
}

Text SymbolicLinkRefusal()
{
    return VOX_TEXT("CoreTexts", "it is a symbolic link, which is not followed");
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
