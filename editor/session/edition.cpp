/*
 * Maps editions to language codes and back, with the codes spelled only in LanguageCode.
 */
#include "editor/session/edition.h"

namespace vox {

std::string LanguageCode(Edition edition)
{
    return edition == Edition::Chinese ? "zh_CN" : "en";
}

std::optional<Edition> EditionOfLanguage(const std::string &code)
{
    // The comparison is exact, so "zh" finds no edition.
    for (Edition edition : {Edition::English, Edition::Chinese})
        if (code == LanguageCode(edition))
            return edition;
    return std::nullopt;
}

} // namespace vox
