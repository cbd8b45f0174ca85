#pragma once

#include "editor/session/edition.h"

#include <QString>

#include <filesystem>

namespace vox {

// The folder of the program folder that holds the translation files.
std::filesystem::path TranslationsFolder(const std::filesystem::path &programFolder);

// Shows the application's texts in the edition's language: loads the editor's translation
// ("voxbuilder_zh_CN.qm") and Qt's own for its standard buttons and dialogs ("qtbase_zh_CN.qm",
// when present) from the translations folder. The English edition needs none. False, with the
// reason in `error`, when the editor's translation cannot be loaded; the texts then stay English.
bool InstallEditionTranslations(Edition edition, const std::filesystem::path &programFolder, QString &error);

} // namespace vox
