/*
 * Checks how the lists of files to pack are edited and where the pack folder is made. Delete, Up
 * and Down act on the selected index and return whether the paths changed. Add gets its paths from
 * a scripted port, which hands out prepared answers and keeps the filters and messages it was
 * given. The folder test points XDG_RUNTIME_DIR at a folder of its own, away from the user's real
 * one.
 */
#include "burner/pack/packfilelist.h"
#include "burner/pack/packfolder.h"
#include "burner/pack/packsettings.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace qb;
using Kind = PackFileList::Kind;

namespace {

// The selection is an index into the new paths, so the paths go in first.
PackFileList ListOf(std::vector<std::string> paths, std::optional<int> selected)
{
    PackFileList list(Kind::Audio);
    list.assign(std::move(paths));
    list.select(selected);
    return list;
}

} // namespace

TEST(PackFileList, DeleteUpAndDownFollowTheSelection)
{
    enum Command { Delete, Up, Down };
    struct Case
    {
        const char *name;
        std::optional<int> selected;
        Command command;
        std::vector<std::string> paths;
        std::optional<int> selectedAfter;
    };
    // Delete selects the entry before the removed one, or stays at 0: removing b at 1 selects a,
    // removing a selects b. Up and Down take the selection along with the moved path.
    const Case cases[] = {
        {"delete the first", 0, Delete, {"b", "c"}, 0},
        {"delete the third", 2, Delete, {"a", "b"}, 1},
        {"delete the middle", 1, Delete, {"a", "c"}, 0},
        {"delete without a selection", std::nullopt, Delete, {"a", "b", "c"}, std::nullopt},
        {"up from the middle", 1, Up, {"b", "a", "c"}, 0},
        {"up at the top", 0, Up, {"a", "b", "c"}, 0},
        {"down from the middle", 1, Down, {"a", "c", "b"}, 2},
        {"down at the bottom", 2, Down, {"a", "b", "c"}, 2},
        {"down without a selection", std::nullopt, Down, {"a", "b", "c"}, std::nullopt},
    };
    for (const Case &c : cases) {
        PackFileList list = ListOf({"a", "b", "c"}, c.selected);
        const bool changed = c.command == Delete ? list.Delete() : c.command == Up ? list.Up() : list.Down();
        EXPECT_EQ(list.paths(), c.paths) << c.name;
        EXPECT_EQ(list.selected(), c.selectedAfter) << c.name;
        // The three names differ, so a move or removal always shows in the paths, and comparing
        // them gives the expected return value.
        EXPECT_EQ(changed, list.paths() != std::vector<std::string>({"a", "b", "c"})) << c.name;
    }
    // With no entry left, the selection is cleared instead of staying at 0.
    PackFileList last = ListOf({"a"}, 0);
    EXPECT_TRUE(last.Delete());
    EXPECT_EQ(last.selected(), std::nullopt);
}

TEST(PackFileList, AddAppendsTheChosenFilesAndSelectsTheLast)
{
    vox::test::ScriptedPort port;
    PackFileList images(Kind::Image);
    images.assign({"/p/a.png"});
    // The answers are used in order: two files for the first Add, a cancelled dialog for the
    // second.
    port.openAnswers.push_back(vox::FileChoice::chosen({"/p/b.gif", "/p/a.png"}));
    port.openAnswers.push_back(vox::FileChoice::cancelled());

    EXPECT_TRUE(images.Add(port));
    EXPECT_EQ(images.paths(), (std::vector<std::string>{"/p/a.png", "/p/b.gif", "/p/a.png"})); // duplicates allowed
    EXPECT_EQ(images.selected(), 2);
    EXPECT_EQ(port.openFilters, std::vector<std::string>{"Image File|*.jpg;*.bmp;*.png;*.gif||"});
    EXPECT_FALSE(images.Add(port));
    EXPECT_EQ(images.paths().size(), 3u);
    EXPECT_TRUE(port.messages.empty());
}

TEST(PackFileList, AFullListRefusesAddBeforeAsking)
{
    for (const auto &[kind, text] : {std::pair{Kind::Audio, "Maximum audio files is 65535."},
                                     std::pair{Kind::Image, "Maximum image files is 65535."}}) {
        vox::test::ScriptedPort port;
        PackFileList list(kind);
        // A packed image counts its clips and pictures in two bytes each, which hold at most
        // 65535.
        list.assign(std::vector<std::string>(packfields::MaxListEntries, "/s/x.wav"));
        EXPECT_FALSE(list.Add(port));
        ASSERT_EQ(port.messages.size(), 1u);
        EXPECT_EQ(port.messages[0].caption, "Warning");
        EXPECT_EQ(port.messages[0].text, text);
        // No recorded filter means that no file dialog was opened.
        EXPECT_TRUE(port.openFilters.empty());
    }
}

TEST(PackFolder, IsPrivateAndRefusesALinkInItsPlace)
{
    qb::test::SimEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", environment.folder().string());
    vox::Text error;
    const auto folder = UserPackFolder(error);
    ASSERT_TRUE(folder) << error;
    EXPECT_EQ(*folder, environment.folder() / "quickburner");
    // The word `struct` is needed because the function stat hides the type of the same name.
    struct stat status {};
    ASSERT_EQ(::stat(folder->c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    // Someone else's link where the folder goes is never followed.
    const auto elsewhere = environment.folder() / "elsewhere";
    std::filesystem::create_directory(elsewhere);
    // A link cannot be created over an existing entry, so the folder goes first.
    std::filesystem::remove(*folder);
    std::filesystem::create_directory_symlink(elsewhere, *folder);
    EXPECT_FALSE(UserPackFolder(error));
    EXPECT_NE(error.english().find("not a folder of this user's own"), std::string::npos) << error;
}
