/*
 * Looks texts up in the translations installed in the application; QCoreApplication::translate
 * gives the source text back when it finds none, so untranslated text still appears.
 */
#include "common/qt/translatedtext.h"

#include <QCoreApplication>

namespace vox {

QString Translated(const Text &text)
{
    return QString::fromStdString(text.render([](const char *context, const std::string &source) {
        return QCoreApplication::translate(context, source.c_str()).toStdString();
    }));
}

QString TranslatedDescription(const std::string &description)
{
    return QCoreApplication::translate("CoreTexts", description.c_str());
}

} // namespace vox
