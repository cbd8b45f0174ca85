/*
 * Builds the program paths, arguments and messages for what the editor launches beside itself;
 * nothing here starts a program or checks that a file exists. In both start functions an empty
 * project path leaves the project argument off.
 */
#include "editor/session/companionprograms.h"

#include "common/pathtext.h"

namespace vox {

ProgramStart DownloadToolStart(const std::filesystem::path &programFolder, const std::string &projectFilePath)
{
    ProgramStart start{programFolder / "Quick_Burner" / "quickburner", {}};
    // The suffix is added to the whole file name and replaces no extension: "show.abc" gives
    // "show.abc.bin".
    if (!projectFilePath.empty())
        start.arguments.push_back(projectFilePath + ".bin");
    return start;
}

ProgramStart EditionStart(const std::filesystem::path &programPath, Edition edition,
                          const std::string &projectFilePath)
{
    // The language pair always comes first, so the project path, when there is one, is the third
    // argument.
    ProgramStart start{programPath, {"--language", LanguageCode(edition)}};
    if (!projectFilePath.empty())
        start.arguments.push_back(projectFilePath);
    return start;
}

std::filesystem::path HelpManualPath(const std::filesystem::path &programFolder)
{
    return programFolder / "manual" / "index.html";
}

Text CouldNotStartText(const std::filesystem::path &what)
{
    //: %1 is a program or a file
    return VOX_TEXT("CoreTexts", "Could not start \"%1\".").arg(Utf8FromPath(what));
}

Text ManualNotShownText(const std::filesystem::path &manual)
{
    //: %1 is the manual's file
    return VOX_TEXT("CoreTexts", "No web browser could show the manual. It is the file \"%1\": open it in any web browser.")
        .arg(Utf8FromPath(manual));
}

} // namespace vox
