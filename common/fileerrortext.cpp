#include "common/fileerrortext.h"

#include <cstring>

namespace vox {

std::string FileErrorText(const std::string &action, const std::filesystem::path &path, int errorNumber)
{
    std::string text = action + " \"" + path.string() + "\"";
    if (errorNumber != 0)
        text += ": " + std::string(std::strerror(errorNumber));
    return text + ".";
}

} // namespace vox
