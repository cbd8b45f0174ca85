/*
 * Loads Qt translation files for the chosen edition, and undoes both the translators and the
 * default locale when the object is destroyed.
 */
#include "editor/ui/editiontranslations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vox {

// A default-constructed QLocale copies the current default, so m_previousLocale holds the locale
// from before install().
EditionTranslations::EditionTranslations() = default;

EditionTranslations::~EditionTranslations()
{
    for (const std::unique_ptr<QTranslator> &translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    QLocale::setDefault(m_previousLocale);
}

bool EditionTranslations::install(Edition edition, const std::filesystem::path &programFolder, QString &error)
{
    if (edition == Edition::English)
        return true;
    const std::string language = LanguageCode(edition);
    const std::filesystem::path folder = programFolder / "translations";
    const std::filesystem::path own = folder / ("voxbuilder_" + language + ".qm");
    // The editor's own file is required and comes first, so a failure returns before the locale is
    // changed.
    if (!installFile(own)) {
        error = QString("The translation %1 cannot be loaded.").arg(QString::fromStdString(own.string()));
        return false;
    }
    // Without Qt's own file only the standard buttons of message boxes and file dialogs stay English.
    installFile(folder / ("qtbase_" + language + ".qm"));
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
    return true;
}

bool EditionTranslations::installFile(const std::filesystem::path &file)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QString::fromStdString(file.string())) || !QCoreApplication::installTranslator(translator.get()))
        return false;
    // Kept only once installed, because Qt stores just the pointer; after a failure the unique_ptr
    // deletes the translator on return.
    m_translators.push_back(std::move(translator));
    return true;
}

} // namespace vox
