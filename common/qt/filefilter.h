#pragma once

#include <string>
#include <vector>

namespace vox {

// One entry of a file dialog's filter: its description and its name patterns.
struct FileFilter
{
    std::string description;           // "Project Files(*.vxproj)"
    std::vector<std::string> patterns; // "*.vxproj"
};

// Splits the program's "Description|*.a;*.b|Description|*.c||" filter form into its entries.
std::vector<FileFilter> ParseFileFilter(const std::string &filter);

// The same filter in the "Description (*.a *.b);;Description (*.c)" form of Qt's file dialogs.
std::string ToQtFileFilter(const std::string &filter);
std::string ToQtFileFilter(const std::vector<FileFilter> &entries);

} // namespace vox
