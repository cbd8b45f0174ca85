#include "editor/ui/editiontranslations.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTranslator>

namespace vox {
namespace {

bool Install(const std::filesystem::path &file)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QString::fromStdString(file.string())) && QCoreApplication::installTranslator(translator))
        return true;
    delete translator;
    return false;
}

} // namespace

std::filesystem::path TranslationsFolder(const std::filesystem::path &programFolder)
{
    return programFolder / "translations";
}

bool InstallEditionTranslations(Edition edition, const std::filesystem::path &programFolder, QString &error)
{
    if (edition == Edition::English)
        return true;
    const std::string language = LanguageCode(edition);
    const std::filesystem::path folder = TranslationsFolder(programFolder);
    const std::filesystem::path own = folder / ("voxbuilder_" + language + ".qm");
    if (!Install(own)) {
        error = QString("The translation %1 cannot be loaded.").arg(QString::fromStdString(own.string()));
        return false;
    }
    // Without Qt's own file only the standard buttons of message boxes and file dialogs stay English.
    Install(folder / ("qtbase_" + language + ".qm"));
    QLocale::setDefault(QLocale(QString::fromStdString(language)));
    return true;
}

} // namespace vox
