#pragma once

#include "common/text.h"

#include "editor/session/edition.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vox {

// A program the editor starts and does not wait for.
struct ProgramStart
{
    std::filesystem::path program;
    std::vector<std::string> arguments;
};

// Download Data: QuickBurner from the program folder; with a project open its one argument is the
// image Compile writes for it.
ProgramStart DownloadToolStart(const std::filesystem::path &programFolder, const std::string &projectFilePath);

// An edition of the editor: this program again with its language as argument, and the project
// that was open (already saved) so that the user goes on where they were.
ProgramStart EditionStart(const std::filesystem::path &programPath, Edition edition,
                          const std::string &projectFilePath);

// Help Content: the HTML manual in the program folder.
std::filesystem::path HelpManualPath(const std::filesystem::path &programFolder);

// The message shown when a program or file could not be started or opened.
Text CouldNotStartText(const std::filesystem::path &what);
// The message shown when no web browser showed the manual: where the manual is.
Text ManualNotShownText(const std::filesystem::path &manual);

} // namespace vox
