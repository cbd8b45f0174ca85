#include "editor/session/companionprograms.h"

namespace vox {

ProgramStart DownloadToolStart(const std::filesystem::path &programFolder, const std::string &projectFilePath)
{
    ProgramStart start{programFolder / "Quick_Burner" / "quickburner", {}};
    if (!projectFilePath.empty())
        start.arguments.push_back(projectFilePath + ".bin");
    return start;
}

ProgramStart EditionStart(const std::filesystem::path &programPath, Edition edition,
                          const std::string &projectFilePath)
{
    ProgramStart start{programPath, {"--language", LanguageCode(edition)}};
    if (!projectFilePath.empty())
        start.arguments.push_back(projectFilePath);
    return start;
}

std::filesystem::path HelpManualPath(const std::filesystem::path &programFolder)
{
    return programFolder / "manual" / "index.html";
}

std::string CouldNotStartText(const std::filesystem::path &what)
{
    return "Could not start \"" + what.string() + "\".";
}

std::string ManualNotShownText(const std::filesystem::path &manual)
{
    return "No web browser could show the manual. It is the file \"" + manual.string()
           + "\": open it in any web browser.";
}

} // namespace vox
