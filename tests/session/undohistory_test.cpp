// The history behind Undo and Redo, over a real project folder, and the recent projects list.
#include "editor/project/projectfile.h"
#include "editor/session/recentprojects.h"
#include "editor/session/undohistory.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vox {
namespace {

namespace fs = std::filesystem;

class UndoHistoryTest : public ::testing::Test
{
protected:
    UndoHistoryTest()
    {
        workspace.projectOpen = true;
        workspace.projectFilePath = (folder / "demo.vxproj").string();
        workspace.soundFolderPath = workspace.projectFilePath + ".sound";
        fs::create_directories(workspace.soundFolderPath);
        held.attach(workspace.soundFolderPath);
    }

    void begin(const std::vector<std::string> &atRisk = {})
    {
        Text error;
        ASSERT_TRUE(history.begin(workspace, atRisk, held, error)) << error;
    }

    // A copy rewritten as the sound tools rewrite it: a new file takes the name.
    void rewriteCopy(const std::string &name, const std::string &bytes)
    {
        const fs::path copy = workspace.soundFilePath(name);
        std::ofstream(copy.string() + ".new") << bytes;
        fs::rename(copy.string() + ".new", copy);
    }

    // A sound file in the sound folder holding its own name, and its library entry.
    void addSound(const std::string &name)
    {
        std::ofstream(workspace.soundFilePath(name)) << name;
        addEntry(name);
    }

    // A sound whose copy is a link to outside.wav (holding "outside") beside the project.
    void addLinkedSound(const std::string &name)
    {
        std::ofstream(folder / "outside.wav") << "outside";
        fs::create_symlink(folder / "outside.wav", workspace.soundFilePath(name));
        addEntry(name);
    }

    void addEntry(const std::string &name)
    {
        CSound sound;
        sound.kind = CSound::kSoundFile;
        sound.name = name;
        sound.path = workspace.soundFilePath(name);
        sound.sampleRate = 8000;
        workspace.soundLibrary.addTail(sound);
    }

    std::vector<std::uint8_t> project() const { return ProjectFile::Serialize(ProjectFile::ContentOf(workspace)); }
    std::vector<std::uint8_t> copyOf(const std::string &name) const
    {
        return test::ReadFileBytes(workspace.soundFilePath(name));
    }

    static std::string textOf(const fs::path &file)
    {
        const std::vector<std::uint8_t> bytes = test::ReadFileBytes(file);
        return {bytes.begin(), bytes.end()};
    }

    void undo()
    {
        Text error;
        EXPECT_TRUE(history.undo(workspace, held, error)) << error;
    }
    void redo()
    {
        Text error;
        EXPECT_TRUE(history.redo(workspace, held, error)) << error;
    }

    test::TemporaryFolder folder;
    Workspace workspace;
    HeldCopies held;
    UndoHistory history;
};

TEST_F(UndoHistoryTest, UndoAndRedoReturnTheProjectByteForByte)
{
    addSound("a.wav");
    const auto start = project();
    workspace.currentEquation = 7;
    begin();
    workspace.currentPlaylist().addTail(CSound::Silence(300));
    workspace.options.controlMode = 2;
    history.end(workspace, "Insert");
    const auto changed = project();
    ASSERT_NE(changed, start);
    EXPECT_EQ(history.undoLabel(), "Insert");

    workspace.currentEquation = 0;
    undo();
    EXPECT_EQ(project(), start);
    EXPECT_EQ(workspace.currentEquation, 7) << "the equation the change was made in shows";
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->path, workspace.soundFilePath("a.wav"));
    EXPECT_FALSE(history.canUndo());
    EXPECT_EQ(history.redoLabel(), "Insert");
    redo();
    EXPECT_EQ(project(), changed);
    EXPECT_TRUE(history.canUndo());
    EXPECT_FALSE(history.canRedo());
}

TEST_F(UndoHistoryTest, ACommandThatChangedNothingLeavesNoStepAndANewChangeDropsTheRedoSteps)
{
    begin();
    history.end(workspace, "Cancelled");
    EXPECT_FALSE(history.canUndo());

    for (const char *label : {"first", "second"}) {
        begin();
        workspace.currentPlaylist().addTail(CSound::Silence(10));
        history.end(workspace, label);
    }
    undo();
    begin();
    workspace.options.controlMode = 3;
    history.end(workspace, "third");
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoLabel(), "third");
    EXPECT_EQ(history.position(), 2u);
}

// Delete and Empty: the copies go, an undo brings them back, a redo takes them away again.
TEST_F(UndoHistoryTest, DeletedCopiesAreKeptAsideInTheSoundFolderUntilCleared)
{
    addSound("a.wav");
    addSound("b.wav");
    const auto start = project();
    begin({"a.wav", "b.wav"});
    for (const CSound &sound : workspace.soundLibrary)
        fs::remove(sound.path);
    workspace.soundLibrary.removeAll();
    history.end(workspace, "Empty Sound Library");
    EXPECT_TRUE(test::CopiesIn(workspace.soundFolderPath).empty());

    undo();
    EXPECT_EQ(project(), start);
    EXPECT_EQ(copyOf("a.wav"), std::vector<std::uint8_t>({'a', '.', 'w', 'a', 'v'}));
    EXPECT_EQ(test::CopiesIn(workspace.soundFolderPath), (std::vector<std::string>{"a.wav", "b.wav"}));
    EXPECT_EQ(test::NamesIn(folder.path()), (std::vector<std::string>{"demo.vxproj.sound"}))
        << "nothing kept aside outside the sound folder";
    redo();
    EXPECT_TRUE(test::CopiesIn(workspace.soundFolderPath).empty());
    undo();
    EXPECT_EQ(test::CopiesIn(workspace.soundFolderPath).size(), 2u);

    // Leaving the project deletes what was kept aside for good.
    redo();
    history.clear();
    EXPECT_FALSE(history.canUndo());
    undo();
    EXPECT_TRUE(test::CopiesIn(workspace.soundFolderPath).empty());
}

TEST_F(UndoHistoryTest, UndoingALoadTakesTheCopyOutAndRedoBringsItBack)
{
    begin();
    addSound("new.wav");
    history.end(workspace, "Load new.wav");
    undo();
    EXPECT_EQ(workspace.soundLibrary.count(), 0);
    EXPECT_FALSE(fs::exists(workspace.soundFilePath("new.wav")));
    redo();
    EXPECT_EQ(copyOf("new.wav"), std::vector<std::uint8_t>({'n', 'e', 'w', '.', 'w', 'a', 'v'}));
}

// A sound copy that is a link is kept and restored as the link; what it points to is never touched.
TEST_F(UndoHistoryTest, ALinkedCopyIsKeptAsALinkAndItsTargetIsLeftAlone)
{
    addLinkedSound("l.wav");

    begin({"l.wav"});
    fs::remove(workspace.soundFilePath("l.wav"));
    workspace.soundLibrary.removeAll();
    history.end(workspace, "Delete l.wav");
    undo();
    EXPECT_TRUE(fs::is_symlink(workspace.soundFilePath("l.wav")));
    redo();
    history.clear();
    EXPECT_EQ(test::ReadFileBytes(folder / "outside.wav").size(), 7u);
}

// A trim or a level rewrites a copy in place, between other changes: each undo and redo brings
// back the copy's bytes and the project of its state, whether the records changed or not.
TEST_F(UndoHistoryTest, ACopyRewrittenInPlaceComesBackWithItsStep)
{
    addSound("a.wav");
    const auto rewrite = [&](const std::string &bytes, int lengthMs, const char *label) {
        begin({"a.wav"});
        rewriteCopy("a.wav", bytes);
        workspace.soundLibrary.entryAt(0)->lengthMs = lengthMs;
        history.end(workspace, label);
    };
    const auto insert = [&] {
        begin();
        workspace.currentPlaylist().addTail(CSound::Silence(10));
        history.end(workspace, "Insert");
    };
    const std::vector<std::uint8_t> recorded = copyOf("a.wav");
    const auto start = project();
    insert();
    rewrite("trimmed", 500, "Trim a.wav");
    const auto trimmed = project();
    rewrite("leveled", 500, "Level a.wav"); // the same records: the copy alone makes the step
    insert();
    EXPECT_EQ(history.position(), 4u);

    undo();
    undo();
    EXPECT_EQ(textOf(workspace.soundFilePath("a.wav")), "trimmed");
    EXPECT_EQ(project(), trimmed);
    undo();
    EXPECT_EQ(copyOf("a.wav"), recorded);
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->lengthMs, 0);
    undo();
    EXPECT_EQ(project(), start);
    for (int step = 0; step < 3; ++step)
        redo();
    EXPECT_EQ(textOf(workspace.soundFilePath("a.wav")), "leveled");
    EXPECT_EQ(test::NamesIn(folder.path()), (std::vector<std::string>{"demo.vxproj.sound"}))
        << "nothing kept aside outside the sound folder";

    // A tool that was cancelled leaves no step.
    begin({"a.wav"});
    history.end(workspace, "Trim a.wav");
    EXPECT_EQ(history.undoLabel(), "Level a.wav");
}

// A copy that was a link comes back as the link; the rewrite never wrote through it.
TEST_F(UndoHistoryTest, ARewrittenLinkComesBackAsTheLink)
{
    addLinkedSound("l.wav");

    begin({"l.wav"});
    rewriteCopy("l.wav", "trimmed");
    history.end(workspace, "Trim l.wav");
    undo();
    EXPECT_TRUE(fs::is_symlink(workspace.soundFilePath("l.wav")));
    redo();
    EXPECT_FALSE(fs::is_symlink(workspace.soundFilePath("l.wav")));
    EXPECT_EQ(textOf(workspace.soundFilePath("l.wav")), "trimmed");
    undo();
    EXPECT_EQ(textOf(folder / "outside.wav"), "outside");
}

TEST(RecentProjects, NewestFirstEachOnceAtMostFive)
{
    RecentProjects recent({"a", "", "b", "a"});
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"a", "b"}));
    for (const char *path : {"c", "d", "e", "f", "b"})
        recent.add(path);
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"b", "f", "e", "d", "c"}));
    recent.remove("e");
    EXPECT_EQ(recent.paths(), (std::vector<std::string>{"b", "f", "d", "c"}));
}

} // namespace
} // namespace vox
