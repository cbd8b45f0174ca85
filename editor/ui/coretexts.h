#pragma once

#include "common/userport.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace vox {

// The core's texts in the language of the running edition: menu items, list columns and rows,
// captions, file filters and messages, including those built with file names or numbers inside.
// Without a translation loaded a text comes back as it is.
QString CoreText(const std::string &text);
QStringList CoreTexts(const std::vector<std::string> &texts);
std::vector<TableColumn> CoreColumns(const std::vector<TableColumn> &columns);

} // namespace vox
