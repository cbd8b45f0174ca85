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

QString CoreText(const Text &text)
{
    return QString::fromStdString(text.render([](const char *context, const std::string &source) {
        if (context == nullptr) // a text not yet marked: its template is looked for
            return Translation().translate(source);
        return QCoreApplication::translate(context, source.c_str()).toStdString();
    }));
}

QStringList CoreTexts(const std::vector<Text> &texts)
{
    QStringList translated;
    for (const Text &text : texts)
        translated << CoreText(text);
    return translated;
}

QStringList CoreTexts(const std::vector<std::string> &texts)
{
    return CoreTexts(std::vector<Text>(texts.begin(), texts.end()));
}

} // namespace vox
