#pragma once

#include "common/text.h"

#include <QString>

namespace vox {

// A text in the language of the running program: each marked text is looked up in the loaded
// translations under its context, its values filled in, texts
// inside it translated the same way; verbatim values (file names, numbers, the system's own
// reasons) stay as they are.
QString Translated(const Text &text);

// A file dialog filter's description ("Project Files(*.vxproj)"), marked where the filter is
// written with VOX_TEXT_NOOP("CoreTexts", ...).
QString TranslatedDescription(const std::string &description);

} // namespace vox
