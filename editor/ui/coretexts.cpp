#include "editor/ui/coretexts.h"

#include "editor/session/messagetranslation.h"
#include "editor/ui/coretexttable.h"

#include <QCoreApplication>

namespace vox {
namespace {

const MessageTranslation &Translation()
{
    static const MessageTranslation translation(CoreTextTemplates(), [](const std::string &templateText) {
        return QCoreApplication::translate("CoreTexts", templateText.c_str()).toStdString();
    });
    return translation;
}

} // namespace

QString CoreText(const std::string &text)
{
    return QString::fromStdString(Translation().translate(text));
}

QStringList CoreTexts(const std::vector<std::string> &texts)
{
    QStringList translated;
    for (const std::string &text : texts)
        translated << CoreText(text);
    return translated;
}

std::vector<TableColumn> CoreColumns(const std::vector<TableColumn> &columns)
{
    std::vector<TableColumn> translated = columns;
    for (TableColumn &column : translated)
        column.title = CoreText(column.title).toStdString();
    return translated;
}

} // namespace vox
