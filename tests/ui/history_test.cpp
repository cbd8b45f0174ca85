// Edit › Undo and Redo over every kind of change the window makes, and File › Recent Projects.
#include "common/savefile.h"
#include "common/wavwriter.h"
#include "editor/audio/soundentry.h"
#include "editor/soundtools/librarysoundtools.h"
#include "editor/ui/coptionsdlg.h"
#include "editor/ui/csoundtooldlg.h"
#include "editor/ui/editmenu.h"
#include "editor/ui/recentprojectsmenu.h"
#include "editor/ui/soundlistview.h"
#include "tests/soundtools/pcmfixture.h"
#include "tests/ui/windowfixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <map>

namespace vox::test {
namespace {

// Compares states by their bytes on disk, not by the objects in memory, so a change that Undo
// restores incompletely shows up in the project file or in a sound file.
class HistoryTest : public WindowTest
{
protected:
    // What Undo must bring back: the project file as Save writes it and the sound folder's files.
    struct Saved
    {
        std::vector<std::uint8_t> project;
        // Keyed by file name, so the order in which the folder is listed does not matter, while a
        // missing or extra file makes two states differ.
        std::map<std::string, std::vector<std::uint8_t>> sounds;
        // Compares both members; the compiler derives the inequality used by ASSERT_NE from it.
        bool operator==(const Saved &) const = default;
    };

    // Needs an open project, and writes it to disk first so that the bytes read belong to the
    // current state. The tests call it between a change and its undo, so Save must not add a step
    // to the history or end it.
    Saved saved()
    {
        window->runCommand(CommandId::Save);
        Saved result{ReadFileBytes(workspace.projectFilePath), {}};
        for (const std::string &name : CopiesIn(workspace.soundFolderPath))
            result.sounds[name] = ReadFileBytes(std::filesystem::path(workspace.soundFolderPath) / name);
        return result;
    }

    // The text carries the mnemonic ampersand and the name of the last change, or is just "&Undo"
    // when there is nothing to undo.
    QString undoText() const { return window->editMenu()->undoAction()->text(); }
    void undo() { window->editMenu()->undoAction()->trigger(); }
    void redo() { window->editMenu()->redoAction()->trigger(); }

    // A sound of 300 ms silence, 1 s of tone and 300 ms silence: one a trim and a level change.
    void addPaddedSound(const std::string &name)
    {
        // The sound lasts 1600 ms, of which the 600 ms of silence at the two ends is what a trim
        // can remove.
        const PcmFormat format{16, false, 1, 8000};
        const std::string path = workspace.soundFilePath(name);
        Text error;
        EXPECT_TRUE(SaveFile::writeWhole(path, PcmWavBytes(format, TonePadded(format, 300, 1000, 300, 0.1)), error));
        CSound entry;
        // The file has to exist before an entry is made from it. The entry then joins the library
        // directly and not through the Load command, so the history holds no step for it.
        EXPECT_TRUE(MakeSoundEntry(path, name, entry, error)) << error;
        workspace.soundLibrary.addTail(entry);
        window->RefreshLibraryView();
    }

    // Trim or Level of the library sound `name`, agreed to in its dialog.
    void runSoundTool(CommandId tool, const std::string &name)
    {
        // The tool works on the selected row, so the list must already show the sound;
        // addPaddedSound refreshes the view for that reason.
        window->libraryView()->selectRow(LibraryIndexOf(workspace.soundLibrary, name));
        WhenShown<CSoundToolDlg>([](CSoundToolDlg &dialog) { dialog.accept(); });
        window->runCommand(tool);
    }
};

// Runs every change once, checks its undo and redo, and leaves it in place for the next one. At
// the end all of them are undone in one run, which shows that the steps also work as a chain.
TEST_F(HistoryTest, UndoAndRedoOfEachKindOfChangeReturnTheProjectAndItsSoundsByteForByte)
{
    newProject();
    for (const char *name : {"a.wav", "b.wav"})
        addWavSound(name, 200);
    addPaddedSound("c.wav");
    // Trim and Level overwrite c.wav in the sound folder, so its first bytes are kept here for the
    // check after the last undo.
    const std::vector<std::uint8_t> recorded = ReadFileBytes(workspace.soundFilePath("c.wav"));
    Text error;
    // 800 samples at 8000 Hz make 100 ms. The file lies outside the project, so loading it has to
    // bring a copy into the sound folder.
    ASSERT_TRUE(WavWriter::Write(folder / "new.wav", 8000, std::vector<std::int16_t>(800, 7), error)) << error;

    struct Change
    {
        const char *label; // the Undo item's text after the change
        std::function<void()> make;
    };
    // The order matters, because each change builds on the ones before. Once a.wav is deleted, row
    // 0 of the library is b.wav, which the double click adds. The playlist must also be emptied
    // before the library, since emptying the library clears the playlists too and would leave
    // nothing to empty.
    const Change changes[] = {
        {"&Undo Load new.wav",
         [&] {
             // The scripted answer must be waiting before the command runs and asks for a file.
             port.openAnswers.push_back(FileChoice::chosen({(folder / "new.wav").string()}));
             window->runCommand(CommandId::LibraryLoad);
         }},
        {"&Undo Delete a.wav",
         [&] {
             window->libraryView()->selectRow(0);
             port.confirmAnswers = {true};
             window->runCommand(CommandId::LibraryDelete);
         }},
        {"&Undo Insert into Playlist", [&] { window->runCommand(CommandId::PlaylistInsertSilence100ms); }},
        {"&Undo Add b.wav", [&] { emit window->libraryView()->rowDoubleClicked(0); }},
        // A trim and a level rewrite the copy in place; the level leaves the project file as it was.
        {"&Undo Trim c.wav", [&] { runSoundTool(CommandId::LibraryTrimSilence, "c.wav"); }},
        {"&Undo Add c.wav", [&] { emit window->libraryView()->rowDoubleClicked(LibraryIndexOf(workspace.soundLibrary, "c.wav")); }},
        {"&Undo Level c.wav", [&] { runSoundTool(CommandId::LibraryLevelLoudness, "c.wav"); }},
        {"&Undo Delete Playlist Entry",
         [&] {
             // Row 0 is the 100 ms silence inserted earlier; b.wav and c.wav were appended after
             // it.
             window->playlistView()->selectRow(0);
             port.confirmAnswers = {true};
             window->runCommand(CommandId::PlaylistDelete);
         }},
        {"&Undo Mode MP3", [&] { window->runCommand(CommandId::ModeMp3); }},
        {"&Undo Options",
         [&] {
             WhenShown<COptionsDlg>([](COptionsDlg &dialog) {
                 dialog.controlModes()->button(1)->click();
                 for (QPushButton *button : dialog.findChildren<QPushButton *>())
                     if (button->text() == "OK")
                         button->click();
             });
             window->runCommand(CommandId::ToolbarOptions);
         }},
        {"&Undo Empty Playlist",
         [&] {
             port.confirmAnswers = {true};
             window->runCommand(CommandId::PlaylistEmpty);
         }},
        {"&Undo Empty Sound Library",
         [&] {
             port.confirmAnswers = {true};
             window->runCommand(CommandId::LibraryEmpty);
         }},
    };
    for (const Change &change : changes) {
        SCOPED_TRACE(change.label);
        // Taken afresh for every change, since the redo at the end of the last pass left its
        // change applied.
        const Saved before = saved();
        change.make();
        const Saved after = saved();
        // If the change left no trace on disk, the comparisons after undo and redo would pass
        // without proving anything.
        ASSERT_NE(after, before);
        EXPECT_EQ(undoText(), change.label);
        undo();
        EXPECT_EQ(saved(), before);
        EXPECT_TRUE(window->editMenu()->redoAction()->isEnabled());
        redo();
        EXPECT_EQ(saved(), after);
    }
    // Each Empty command reports once. The count also shows that redoing them does not repeat the
    // message.
    EXPECT_TRUE(port.texts().size() == 2u) << "the two Empty messages and nothing else";

    // Back to the start, step by step, with the keyboard.
    window->activateWindow();
    // Keyboard shortcuts are matched only in the active window, so Ctrl+Z would be lost without
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    // One Ctrl+Z for each change in the table; a change that recorded two steps, or none, would
    // upset the checks that follow.
    for (std::size_t step = 0; step < std::size(changes); ++step)
        QTest::keyClick(window->playlistView(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(workspace.soundLibrary.count(), 3);
    // The file of new.wav is gone and the deleted a.wav is back, so Undo restores the folder as
    // well as the list.
    EXPECT_EQ(CopiesIn(workspace.soundFolderPath), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(ReadFileBytes(workspace.soundFilePath("c.wav")), recorded);
    EXPECT_FALSE(window->editMenu()->undoAction()->isEnabled());
    EXPECT_EQ(undoText(), "&Undo");
    QTest::keyClick(window->playlistView(), Qt::Key_Y, Qt::ControlModifier);
    // A single redo from the very start brings back the first change, the load.
    EXPECT_EQ(undoText(), "&Undo Load new.wav");
}

// Follows one history through a Save As, a spell with editing switched off and the closing of the
// project; only the last of these ends it.
TEST_F(HistoryTest, SaveAsKeepsTheHistoryAndLeavingTheProjectEndsIt)
{
    EXPECT_FALSE(window->editMenu()->undoAction()->isEnabled()) << "no project";
    newProject();
    addWavSound("a.wav", 200);
    window->libraryView()->selectRow(0);
    port.confirmAnswers = {true};
    window->runCommand(CommandId::LibraryDelete);
    port.saveAnswers.push_back((folder / "copy.vxproj").string());
    window->runCommand(CommandId::SaveAsProject);
    EXPECT_TRUE(window->editMenu()->undoAction()->isEnabled());

    window->SetEditingEnabled(false); // a playlist preview plays
    // The action is greyed while editing is off. Whether any history is left is asked of the
    // history itself after the project is closed.
    EXPECT_FALSE(window->editMenu()->undoAction()->isEnabled());
    window->SetEditingEnabled(true);

    window->runCommand(CommandId::CloseProject);
    EXPECT_FALSE(window->history().canUndo());
    EXPECT_EQ(undoText(), "&Undo");
    EXPECT_FALSE(std::filesystem::exists(workspace.soundFilePath("a.wav")));
}

TEST_F(HistoryTest, RecentProjectsOutliveTheRunAndAMissingOneLeavesWithAMessage)
{
    RecentProjectsMenu *recent = window->recentProjectsMenu();
    EXPECT_FALSE(recent->menuAction()->isEnabled());
    newProject("one.vxproj");
    // A copy is needed, because the workspace's path changes as soon as the next project is
    // created.
    const std::string one = workspace.projectFilePath;
    newProject("two.vxproj");
    const std::string two = workspace.projectFilePath;
    window->runCommand(CommandId::CloseProject);

    makeWindow(Edition::English); // the program started again
    // The old pointer belonged to the window that was just replaced, so the menu has to be fetched
    // again.
    recent = window->recentProjectsMenu();
    // The latest project comes first, and the list has survived the change of window.
    ASSERT_EQ(recent->paths(), (std::vector<std::string>{two, one}));
    ASSERT_EQ(recent->actions().size(), 2);
    // The item shows the project's folder, not the file inside it. The digit is its place counted
    // from 1, with the ampersand making it the access key, so index 1 reads "&2".
    EXPECT_EQ(recent->actions().at(1)->text(), QString("&2 %1").arg(QString::fromStdString((folder / "one.vxproj").string())));
    QMenu *file = window->menuBar()->actions().front()->menu();
    EXPECT_TRUE(file->actions().contains(recent->menuAction()));
    EXPECT_EQ(window->menuBar()->actions().at(1)->menu(), window->editMenu());

    recent->actions().at(1)->trigger();
    EXPECT_EQ(workspace.projectFilePath, one);
    // Opening an entry moves it to the front, which puts two.vxproj at index 1 for the next click.
    EXPECT_EQ(recent->paths(), (std::vector<std::string>{one, two}));

    std::filesystem::remove_all(folder / "two.vxproj");
    // Earlier messages are dropped so that the count below covers just the click on the missing
    // project.
    port.messages.clear();
    recent->actions().at(1)->trigger();
    // The failed opening leaves the open project alone and removes the dead entry from the list.
    EXPECT_EQ(workspace.projectFilePath, one);
    EXPECT_EQ(recent->paths(), std::vector<std::string>{one});
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("is no longer there"), std::string::npos);
}

} // namespace
} // namespace vox::test
