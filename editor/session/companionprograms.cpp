#include "editor/session/companionprograms.h"

namespace vox {

ProgramStart DownloadToolStart(const std::filesystem::path &programFolder, const std::string &projectFilePath)
{
    ProgramStart start{programFolder / "Quick_Burner" / "quickburner", {}};
    if (!projectFilePath.empty())
        start.arguments.push_back(projectFilePath + ".bin");
    return start;
}

ProgramStart ChineseEditionStart(const std::filesystem::path &programPath)
{
    return {programPath, {"--language", "zh_CN"}};
}

std::filesystem::path HelpManualPath(const std::filesystem::path &programFolder)
{
    return programFolder / "help" / "index.html";
}

std::string CouldNotStartText(const std::filesystem::path &what)
{
    return "Could not start \"" + what.string() + "\".";
}

} // namespace vox
