/*
 * Checks how the current equation moves forward and back, which command lines start the companion
 * programs, and which language codes name an edition. The tests call free functions on small
 * inputs and compare plain results. Only the navigation test needs a Workspace, and it moves the
 * current equation itself before each pair of calls.
 */
#include "editor/session/companionprograms.h"
#include "editor/session/equationnavigation.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(EquationNavigation, PlusStopsAtAnEmptyOrTheLastEquationMinusStopsAtZero)
{
    Workspace workspace;
    workspace.equations[5].addTail(CSound::Silence(10));
    workspace.equations[219].addTail(CSound::Silence(10));
    struct Case
    {
        int current;
        int next;
        int previous;
    };
    // Going forward, 4 stays put because it is empty, 5 moves on to the empty 6, and 219 has
    // nothing after it. Going back pays no heed to empty equations and only stops at 0.
    const Case cases[] = {{0, 0, 0}, {4, 4, 3}, {5, 6, 4}, {6, 6, 5}, {219, 219, 218}};
    for (const Case &c : cases) {
        workspace.currentEquation = c.current;
        EXPECT_EQ(NextEquation(workspace), c.next) << c.current;
        EXPECT_EQ(PreviousEquation(workspace), c.previous) << c.current;
    }
}

TEST(CompanionPrograms, DownloadDataPassesTheProjectsImageWhenOneIsOpen)
{
    const ProgramStart none = DownloadToolStart("/opt/vox", "");
    EXPECT_EQ(none.program, std::filesystem::path("/opt/vox/Quick_Burner/quickburner"));
    EXPECT_TRUE(none.arguments.empty());
    const ProgramStart open = DownloadToolStart("/opt/vox", "/p/demo.vxproj/demo.vxproj");
    // The image path is the whole project file path with .bin added, not with its extension
    // replaced.
    EXPECT_EQ(open.arguments, std::vector<std::string>{"/p/demo.vxproj/demo.vxproj.bin"});

    EXPECT_EQ(EditionStart("/opt/vox/voxbuilder", Edition::Chinese, "").arguments,
              (std::vector<std::string>{"--language", "zh_CN"}));
    EXPECT_EQ(EditionStart("/opt/vox/voxbuilder", Edition::English, "/p/demo.vxproj/demo.vxproj").arguments,
              (std::vector<std::string>{"--language", "en", "/p/demo.vxproj/demo.vxproj"}));
    // Help Content opens the manual the build places in the program folder.
    EXPECT_EQ(HelpManualPath("/opt/vox"), std::filesystem::path("/opt/vox/manual/index.html"));
}

TEST(Editions, LanguageCodesNameTheEditionsAndNothingElse)
{
    for (Edition edition : {Edition::English, Edition::Chinese})
        EXPECT_EQ(EditionOfLanguage(LanguageCode(edition)), edition);
    // Codes match whole and by case.
    for (const char *unknown : {"", "zh", "zh_TW", "de", "EN"})
        EXPECT_FALSE(EditionOfLanguage(unknown)) << unknown;
}

} // namespace
} // namespace vox
