#pragma once

#include "common/userport.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vox {

// The core's texts in the language of the running edition: menu items, list columns and rows,
// captions and messages, each translated where it was marked (common/qt/translatedtext.h).
// Without a translation loaded a text comes back as it is. The values of a text (file names,
// numbers, the system's reasons) are never translated; a text inside a text is.
QString CoreText(const Text &text);
QStringList CoreTexts(const std::vector<Text> &texts);

} // namespace vox
