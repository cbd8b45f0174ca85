#include "common/fileerrortext.h"

#include "common/pathtext.h"

#include <cstring>

namespace vox {

std::string FileErrorText(const std::string &action, const std::filesystem::path &path, int errorNumber)
{
    std::string text = action + " \"" + Utf8FromPath(path) + "\"";
    if (errorNumber != 0)
        text += ": " + std::string(std::strerror(errorNumber));
    return text + ".";
}

} // namespace vox
