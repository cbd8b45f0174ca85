/*
 * Hands programs and documents to the desktop through Qt and reports whether the start worked.
 */
#include "editor/ui/programlauncher.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace vox {

bool DesktopLauncher::startDetached(const ProgramStart &start)
{
    QStringList arguments;
    for (const std::string &argument : start.arguments)
        arguments << QString::fromStdString(argument);
    // Passed as a list, an argument with spaces stays one argument.
    return QProcess::startDetached(QString::fromStdString(start.program.string()), arguments);
}

bool DesktopLauncher::openDocument(const std::filesystem::path &document)
{
    std::error_code error;
    // With the error code, a missing file gives false instead of an exception; folders are refused
    // too.
    if (!std::filesystem::is_regular_file(document, error))
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(document.string())));
}

} // namespace vox
