#pragma once

#include "editor/session/edition.h"

#include <QLocale>
#include <QString>

#include <filesystem>
#include <memory>
#include <vector>

class QTranslator;

namespace vox {

// Shows the application's texts in an edition's language while it lives: the editor's
// translation ("voxbuilder_zh_CN.qm") and Qt's own for its standard buttons and dialogs
// ("qtbase_zh_CN.qm", when present), from the program folder's translations folder. The English
// edition needs none.
class EditionTranslations
{
public:
    EditionTranslations();
    ~EditionTranslations();
    EditionTranslations(const EditionTranslations &) = delete;
    EditionTranslations &operator=(const EditionTranslations &) = delete;

    // False, with the reason in `error`, when the editor's translation cannot be loaded; the
    // texts then stay English.
    bool install(Edition edition, const std::filesystem::path &programFolder, QString &error);

private:
    bool installFile(const std::filesystem::path &file);

    std::vector<std::unique_ptr<QTranslator>> m_translators;
    QLocale m_previousLocale;
};

} // namespace vox
