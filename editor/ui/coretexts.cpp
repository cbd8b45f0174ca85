/*
 * Turns the core's texts into QStrings through Translated; a list keeps its order and length.
 */
#include "editor/ui/coretexts.h"

#include "common/qt/translatedtext.h"

namespace vox {

QString CoreText(const Text &text)
{
    return Translated(text);
}

QStringList CoreTexts(const std::vector<Text> &texts)
{
    QStringList translated;
    for (const Text &text : texts)
        translated << Translated(text);
    return translated;
}

} // namespace vox
