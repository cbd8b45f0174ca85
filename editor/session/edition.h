#pragma once

#include <optional>
#include <string>

namespace vox {

// The language editions of VoxBuilder: one program, started with a language.
enum class Edition { English, Chinese };

// The language code of an edition as the command line and the translation files name it:
// "en", "zh_CN".
std::string LanguageCode(Edition edition);
// The edition of a language code; nullopt for a language the program has no edition in.
std::optional<Edition> EditionOfLanguage(const std::string &code);

} // namespace vox
