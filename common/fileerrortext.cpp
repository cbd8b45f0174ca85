#include "common/fileerrortext.h"

#include "common/pathtext.h"

#include <cstring>

namespace vox {

Text FileErrorText(const Text &action, const std::filesystem::path &path, int errorNumber)
{
    if (errorNumber == 0)
        //: %1 is an action such as "Cannot read", %2 the file
        return VOX_TEXT("CoreTexts", "%1 \"%2\".").arg(action).arg(Utf8FromPath(path));
    //: %1 is an action such as "Cannot read", %2 the file, %3 the system's reason
    return VOX_TEXT("CoreTexts", "%1 \"%2\": %3.").arg(action).arg(Utf8FromPath(path)).arg(std::strerror(errorNumber));
}

} // namespace vox
