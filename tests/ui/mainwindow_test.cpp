/*
 * Drives a whole main window through its commands, keys and widgets, then checks what the user
 * would see and what reached the workspace, the disk and the launcher. The fixture supplies the
 * window, the workspace it edits, a port that records messages and hands out queued answers, and a
 * launcher that records what was started. An answer has to be queued before the command that asks
 * for it. Compile and convert go on after their command returns, so their tests set up a signal
 * spy first and then wait on it, which also runs the event loop.
 */
#include "common/wavwriter.h"
#include "editor/project/projectfile.h"
#include "editor/session/commandmap.h"
#include "editor/ui/coptionsdlg.h"
#include "editor/ui/soundlistview.h"
#include "tests/ui/windowfixture.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>

namespace vox::test {
namespace {

// Collects the commands from the menu table rather than from a list kept here, so a command added
// to MainMenus() is covered by expectGreying without touching the tests. Items without a command
// are skipped, as there is no action to look up for them.
std::vector<CommandId> allMenuCommands()
{
    std::vector<CommandId> commands;
    for (const Menu &menu : MainMenus())
        for (const MenuItem &item : menu.items)
            if (item.command)
                commands.push_back(*item.command);
    return commands;
}

// What the window shows as enabled, checked against the greying table.
void expectGreying(WindowTest &, CVoxBuilderDlg &window, const CommandState &state)
{
    // The action is dereferenced without a check, so a command in the menu table must have an
    // action in the window. The number streamed after the check tells which command failed.
    for (CommandId command : allMenuCommands())
        EXPECT_EQ(window.action(command)->isEnabled(), IsCommandEnabled(command, state)) << static_cast<int>(command);
    // These toolbar commands have ids of their own, apart from the menu's Compile, Options and
    // NewProject, so they are added by name.
    for (CommandId button : {CommandId::ToolbarCompile, CommandId::ToolbarOptions, CommandId::ToolbarNewProject})
        EXPECT_EQ(window.action(button)->isEnabled(), IsCommandEnabled(button, state)) << static_cast<int>(button);
    // One answer governs both selectors and the "+" and "-" buttons, so the four must be enabled
    // and disabled together.
    const bool selectors = AreSelectorsEnabled(state);
    EXPECT_EQ(window.equationSelector()->isEnabled(), selectors);
    EXPECT_EQ(window.flashSelector()->isEnabled(), selectors);
    EXPECT_EQ(window.nextButton()->isEnabled(), selectors);
    EXPECT_EQ(window.previousButton()->isEnabled(), selectors);
    EXPECT_EQ(window.libraryView()->isContextMenuAllowed(), AreContextMenusAllowed(state));
    EXPECT_EQ(window.playlistView()->isContextMenuAllowed(), AreContextMenusAllowed(state));
}

// Returns the checked modes in the order of the list below. Comparing the result with a
// one-element vector therefore proves two things at once: that mode is checked and the other five
// are not.
std::vector<CommandId> checkedModes(const CVoxBuilderDlg &window)
{
    std::vector<CommandId> checked;
    for (CommandId mode : {CommandId::ModeMp3, CommandId::ModeKey, CommandId::ModeOneLine, CommandId::ModeThreeLines,
                           CommandId::ModeParallelPort, CommandId::ModeMatrix3x8})
        if (window.action(mode)->isChecked())
            checked.push_back(mode);
    return checked;
}

TEST_F(WindowTest, StartsWithNoProjectAndTheProjectCommandsGreyed)
{
    EXPECT_EQ(window->windowTitle(), "RK4500 SpeechKit V1.0");
    EXPECT_EQ(window->equationSelector()->currentText(), "0");
    // Equations are numbered 0 to 219, which makes 220 entries; EquationNavigation tests the far
    // end at 219.
    EXPECT_EQ(window->equationSelector()->count(), 220);
    EXPECT_EQ(window->flashSelector()->currentText(), "32M");
    EXPECT_EQ(window->progressBar()->maximum(), 100);
    EXPECT_EQ(window->statusPane(0)->text(), "Sound Length");
    EXPECT_EQ(window->statusPane(1)->text(), "Flash Used");
    EXPECT_FALSE(window->action(CommandId::SaveAsProject)->isEnabled());
    EXPECT_TRUE(window->action(CommandId::HelpContent)->isEnabled());
    EXPECT_TRUE(checkedModes(*window).empty());
    // The expected flags are written out rather than taken from the fixture's state(), so the
    // window is held to a fixed expectation.
    expectGreying(*this, *window, {false, false, false});
}

TEST_F(WindowTest, NewEnablesEverythingAndCloseGreysItAgain)
{
    newProject();
    EXPECT_EQ(window->windowTitle(), "demo.vxproj - RK4500 SpeechKit V1.0");
    EXPECT_EQ(window->statusPane(1)->text(), "3.17 % flash used");
    expectGreying(*this, *window, {true, true, false});

    window->runCommand(CommandId::CloseProject);
    EXPECT_EQ(window->windowTitle(), "RK4500 SpeechKit V1.0");
    EXPECT_EQ(port.texts().back(), "Close Project");
    expectGreying(*this, *window, {false, false, false});
}

// The mode lives in workspace.options.controlMode and the check marks have to follow it. The
// numbers seen here are 2 for ModeMp3, 3 for ModeMatrix3x8 and 5 for Extended, which has no item
// among the six modes.
TEST_F(WindowTest, ModeCheckMarksFollowNewOpenOptionsAndTheModeItems)
{
    newProject();
    EXPECT_EQ(checkedModes(*window), std::vector<CommandId>{CommandId::ModeKey});

    window->runCommand(CommandId::ModeMatrix3x8);
    EXPECT_EQ(workspace.options.controlMode, 3);
    EXPECT_EQ(checkedModes(*window), std::vector<CommandId>{CommandId::ModeMatrix3x8});
    window->action(CommandId::ModeMatrix3x8)->trigger(); // choosing the checked item keeps it checked
    EXPECT_EQ(checkedModes(*window), std::vector<CommandId>{CommandId::ModeMatrix3x8});

    // The Options dialog opens on the mode just chosen; OK with "MP3 Mode" moves the mark.
    WhenShown<COptionsDlg>([](COptionsDlg &dialog) {
        // The button ids in the dialog are the controlMode numbers, so button 3 is the matrix mode
        // chosen above. This handler has to be registered before the Options command runs, because
        // that command returns only after the dialog has been answered.
        EXPECT_TRUE(dialog.controlModes()->button(3)->isChecked());
        dialog.controlModes()->button(2)->click();
        for (QPushButton *button : dialog.findChildren<QPushButton *>())
            if (button->text() == "OK")
                button->click();
    });
    window->runCommand(CommandId::Options);
    EXPECT_EQ(workspace.options.controlMode, 2);
    EXPECT_EQ(checkedModes(*window), std::vector<CommandId>{CommandId::ModeMp3});

    // Open applies the stored mode; Extended (5) checks nothing.
    workspace.options.controlMode = 5;
    // The mode was set straight in the workspace, so it has to be saved before Open can read it
    // back from the project file.
    window->runCommand(CommandId::Save);
    port.openAnswers.push_back(FileChoice::chosen({workspace.projectFilePath}));
    window->runCommand(CommandId::OpenProject);
    EXPECT_EQ(workspace.options.controlMode, 5);
    EXPECT_TRUE(checkedModes(*window).empty());
}

TEST_F(WindowTest, EquationNavigation)
{
    newProject();
    workspace.equations[5].addTail(CSound::Silence(100));
    workspace.equations[219].addTail(CSound::Silence(100));
    // Sets the workspace, the selector and the playlist view together. setCurrentIndex() from code
    // does not emit activated(), the signal for a user's choice, so moving the selector alone
    // would not stand for choosing an equation.
    auto select = [&](int number) {
        workspace.currentEquation = number;
        window->equationSelector()->setCurrentIndex(number);
        window->RefreshPlaylistView();
    };

    select(4); // empty: "+" stays
    window->nextButton()->click();
    EXPECT_EQ(window->equationSelector()->currentText(), "4");
    select(5); // not empty: "+" moves on and shows the empty playlist of 6
    // The planted row makes a refresh visible: equation 6 is empty, so the row count drops to 0
    // only if the button really redraws the playlist.
    window->playlistView()->setRows({{"stale"}});
    window->nextButton()->click();
    EXPECT_EQ(window->equationSelector()->currentText(), "6");
    EXPECT_EQ(window->playlistView()->model()->rowCount(), 0);
    // Equation 219 was given a sound above, so it is the end of the range, not the rule about
    // empty equations, that keeps "+" here.
    select(219);
    window->nextButton()->click();
    EXPECT_EQ(workspace.currentEquation, 219);
    select(0); // "-" keeps 0 and refreshes
    window->playlistView()->setRows({{"stale"}});
    window->previousButton()->click();
    EXPECT_EQ(workspace.currentEquation, 0);
    EXPECT_EQ(window->playlistView()->model()->rowCount(), 0);

    // Choosing in the selector works for an empty equation too.
    window->equationSelector()->activated(5);
    // Emitting activated(5) acts as the user's choice. Equation 5 holds the one silence added at
    // the start, hence one row in the playlist.
    EXPECT_EQ(workspace.currentEquation, 5);
    EXPECT_EQ(window->playlistView()->model()->rowCount(), 1);
}

// Here s acts as "-" and w as "+", with the same rule that w stays on an empty equation. The
// project is saved first so that the last part can open it again.
TEST_F(WindowTest, LetterShortcutsArePlainLowerCaseAndWWorksWithTheButtonsDisabled)
{
    newProject();
    workspace.equations[0].addTail(CSound::Silence(100));
    window->runCommand(CommandId::Save);
    window->runCommand(CommandId::CloseProject);
    ASSERT_FALSE(window->nextButton()->isEnabled());

    // With no project the equations are empty, so w stays; s steps back from 3.
    workspace.currentEquation = 3;
    QTest::keyClick(window.get(), 's');
    EXPECT_EQ(workspace.currentEquation, 2);
    EXPECT_EQ(window->equationSelector()->currentText(), "2");
    // Equation 2 now holds something, so w may leave it and goes to 3.
    workspace.equations[2].addTail(CSound::Silence(10));
    QTest::keyClick(window->libraryView(), 'w'); // from whichever control has the focus
    EXPECT_EQ(workspace.currentEquation, 3);
    QTest::keyClick(window.get(), 'W');
    EXPECT_EQ(workspace.currentEquation, 3);

    // No letter leaves the program: c and e, typed anywhere in either edition, switch nothing.
    port.openAnswers.push_back(FileChoice::chosen({(folder / "demo.vxproj" / "demo.vxproj").string()}));
    window->runCommand(CommandId::OpenProject);
    for (const Edition edition : {Edition::English, Edition::Chinese}) {
        // Replaces the window with one of the given edition while the project stays open, so each
        // edition gets the same keys.
        makeWindow(edition);
        // The list type is spelled out because the two pointers have different types and the loop
        // could not deduce a common one.
        for (QWidget *typedIn : std::initializer_list<QWidget *>{window.get(), window->libraryView()})
            for (const char letter : {'c', 'e', 'C', 'E'})
                QTest::keyClick(typedIn, letter);
        EXPECT_TRUE(window->isVisible());
    }
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(WindowTest, EveryMenuItemHasAnUnderlinedLetterOfItsOwnInItsMenu)
{
    newProject(); // also a recent project, so that menu has an item
    ExpectUniqueMnemonicsInEveryMenu(*window);
}

TEST_F(WindowTest, CtrlShiftZRedoesLikeCtrlY)
{
    newProject();
    // Qt delivers shortcuts only to the active window, so the test stops here if activation fails
    // instead of reporting a broken redo.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->runCommand(CommandId::ModeMp3);
    // A new project starts in mode 6 and the command above set 2. Each round undoes to 6 and
    // redoes to 2, which leaves the second shortcut the same starting point as the first.
    for (const QKeyCombination redo : {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z}) {
        QTest::keyClick(window->libraryView(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(workspace.options.controlMode, 6);
        QTest::keyClick(window->libraryView(), redo.key(), redo.keyboardModifiers());
        EXPECT_EQ(workspace.options.controlMode, 2);
    }
}

// Delete, Empty, Play, Trim and Level need a sound in the library: greyed in its context menu
// while it holds none, and its Delete and Space keys do nothing; Load stays.
TEST_F(WindowTest, AnEmptyLibraryGreysWhatActsOnItsSounds)
{
    const CommandId onSounds[] = {CommandId::LibraryDelete, CommandId::LibraryEmpty, CommandId::LibraryPlay,
                                  CommandId::LibraryTrimSilence, CommandId::LibraryLevelLoudness};
    // The enabled state is read after the menu has been opened, so this runs before each round of
    // checks. The event is sent synchronously, and the menu is closed again so that no popup takes
    // the keys that follow.
    const auto openMenu = [&] {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), window->libraryView()->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(window->libraryView(), &event);
        window->libraryView()->contextMenu()->close();
    };
    newProject();
    openMenu();
    EXPECT_TRUE(window->action(CommandId::LibraryLoad)->isEnabled());
    for (CommandId command : onSounds)
        EXPECT_FALSE(window->action(command)->isEnabled()) << static_cast<int>(command);
    QTest::keyClick(window->libraryView(), Qt::Key_Delete);
    QTest::keyClick(window->libraryView(), Qt::Key_Space);
    // The text after the check is evaluated only when the check fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(port.texts().empty()) << port.texts().front();

    addSound("a.wav");
    openMenu();
    for (CommandId command : onSounds)
        EXPECT_TRUE(window->action(command)->isEnabled()) << static_cast<int>(command);
    // Emptying the library asks for confirmation; the yes has to be waiting before the command
    // runs.
    port.confirmAnswers.push_back(true);
    window->runCommand(CommandId::LibraryEmpty);
    openMenu();
    for (CommandId command : onSounds)
        EXPECT_FALSE(window->action(command)->isEnabled()) << static_cast<int>(command);
}

TEST_F(WindowTest, EnterAndEscapeNeverCloseTheWindow)
{
    // One key goes to the window itself and the other to a list inside it, since a key a child
    // ignores is passed up to its parent.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    QTest::keyClick(window->libraryView(), Qt::Key_Return);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(WindowTest, ViewItemsHideTheToolbarAndTheStatusBarWithTheProgressBar)
{
    window->runCommand(CommandId::ViewStatusbar);
    EXPECT_FALSE(window->statusBar()->isVisible());
    // The progress bar shares the fate of the status bar, so one command hides both and running it
    // again brings both back.
    EXPECT_FALSE(window->progressBar()->isVisible());
    EXPECT_FALSE(window->action(CommandId::ViewStatusbar)->isChecked());
    window->runCommand(CommandId::ViewStatusbar);
    EXPECT_TRUE(window->statusBar()->isVisible());
    EXPECT_TRUE(window->progressBar()->isVisible());
    window->runCommand(CommandId::ViewToolbar);
    EXPECT_FALSE(window->toolBar()->isVisible());
    EXPECT_FALSE(window->action(CommandId::ViewToolbar)->isChecked());
}

TEST_F(WindowTest, CompileRunsOnAWorkerAndShowsItsMessagesInOrder)
{
    newProject();
    addSound("a.wav", 3000);
    addSound("b.wav", 5000);
    // Created before the command, so that the signal cannot be missed.
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    EXPECT_TRUE(window->isCompiling());
    expectGreying(*this, *window, state());
    EXPECT_FALSE(window->action(CommandId::NewProject)->isEnabled());

    // Waiting runs the event loop, which lets the worker's results reach the window; after 10
    // seconds without the signal the test stops.
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(window->isCompiling());
    EXPECT_EQ(window->progressBar()->value(), 100);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].text, "BIN File Saved!\nSize: 262144 bytes");
    EXPECT_TRUE(std::filesystem::exists(workspace.projectFilePath + ".bin"));
    expectGreying(*this, *window, state());
}

TEST_F(WindowTest, ConvertAsksOnTheWindowThreadAndConvertsOnAWorker)
{
    newProject();
    // 2205 samples at 22050 Hz make a tenth of a second of sound.
    const std::vector<std::int16_t> samples(2205, 1000);
    Text error;
    ASSERT_TRUE(WavWriter::Write(folder / "in.wav", 22050, samples, error)) << error;
    port.openAnswers.push_back(FileChoice::chosen({(folder / "in.wav").string()}));
    port.rateAnswers.push_back(8000);
    port.saveAnswers.push_back((folder / "out.wav").string());
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::convertFinished);
    window->runCommand(CommandId::ConvertToWav);
    EXPECT_TRUE(window->isConverting());
    EXPECT_FALSE(window->action(CommandId::ConvertToWav)->isEnabled());
    // A conversion blocks only another conversion: Compile stays available, unlike NewProject
    // during a compile.
    EXPECT_TRUE(window->action(CommandId::Compile)->isEnabled());

    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(port.texts(), std::vector<std::string>{"MP3/WMA to WAV Convert OK!"});
    EXPECT_TRUE(std::filesystem::exists(folder / "out.wav"));
    EXPECT_TRUE(window->action(CommandId::ConvertToWav)->isEnabled());
}

TEST_F(WindowTest, CompileTooBigForTheFlashSaysSoAfterTheSavedMessage)
{
    newProject();
    // The workspace index is set by hand because setCurrentIndex() does not count as a user's
    // choice and would leave it unchanged.
    workspace.flashSizeIndex = 5; // "2M"
    window->flashSelector()->setCurrentIndex(5);
    addSound("big.wav", 300000);
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    ASSERT_TRUE(finished.wait(10000));
    // The image is written even though it does not fit. Its 524288 bytes are 4194304 bits, or 4M,
    // twice the selected 2M, which is why the second message names the 4M flash.
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"BIN File Saved!\nSize: 524288 bytes",
                                                      "Bin File don't fit in flash! Pls select 4M flash"}));
}

TEST_F(WindowTest, ClosingDuringACompileWaitsThenSavesAndCloses)
{
    newProject();
    addSound("a.wav");
    workspace.keys.keyFunction[3] = 7;
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    // The close is refused for now but remembered: once the compile has finished, the window saves
    // and closes without being asked again.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_FALSE(window->isVisible());
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(workspace.projectFilePath, saved, error)) << error;
    EXPECT_EQ(saved.keys.keyFunction[3], 7);
}

TEST_F(WindowTest, DestroyingTheWindowDuringACompileCancelsAndWaitsForIt)
{
    newProject();
    addSound("first.wav");
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    ASSERT_TRUE(finished.wait(10000));
    const std::filesystem::path image = workspace.projectFilePath + ".bin";
    const std::vector<std::uint8_t> previous = ReadFileBytes(image);
    ASSERT_FALSE(previous.empty());

    // More sounds give the second compile a different image to write, so a replaced or
    // half-written file would differ from the bytes kept above.
    for (int i = 0; i < 20; ++i)
        addSound("s" + std::to_string(i) + ".wav");
    window->runCommand(CommandId::Compile);
    window.reset(); // cancels the compile and waits for its worker
    // Runs whatever is still queued now that the window is gone.
    QApplication::processEvents();
    EXPECT_EQ(ReadFileBytes(image), previous) << "the previous image stays whole";
}

TEST_F(WindowTest, ExitSavesTheProjectAndAFailedSaveKeepsTheWindowOpenUnlessClosedWithoutSaving)
{
    newProject();
    workspace.keyEquations.equationNumber[0] = 42;
    window->runCommand(CommandId::Exit);
    EXPECT_FALSE(window->isVisible());
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(workspace.projectFilePath, saved, error)) << error;
    EXPECT_EQ(saved.keyEquations.equationNumber[0], 42);

    // A failed save offers to close without saving; Cancel keeps the window open.
    window->show();
    // Removing the project's folder makes the save fail. No answer is queued for the question that
    // follows, and that counts as Cancel.
    std::filesystem::remove_all(folder / "demo.vxproj");
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_NE(port.questions[0].text.find("could not be written"), std::string::npos);
    EXPECT_EQ(port.questions[0].actions, std::vector<std::string>{"Close without saving"});
    // The answer is an index into the offered actions, so 0 picks "Close without saving".
    port.actionAnswers.push_back(0);
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(WindowTest, ClosingWithNoProjectWritesNothing)
{
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.vxproj"));
}

TEST_F(WindowTest, DownloadDataStartsTheToolWithTheProjectsImage)
{
    // With no project the tool starts without arguments. With one it gets the image path, although
    // this test has not compiled anything.
    window->runCommand(CommandId::DownloadData);
    newProject();
    window->runCommand(CommandId::ToolbarDownloadData);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0].program, programFolder() / "Quick_Burner" / "quickburner");
    EXPECT_TRUE(launcher.started[0].arguments.empty());
    EXPECT_EQ(launcher.started[1].arguments, std::vector<std::string>{workspace.projectFilePath + ".bin"});
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(WindowTest, AMissingToolOrManualIsToldAndChangesNothing)
{
    // Both kinds of start are made to fail, so each command has to report its own message and
    // leave the greying as it was.
    launcher.startsSucceed = false;
    launcher.documentsOpen = false;
    window->runCommand(CommandId::DownloadData);
    window->runCommand(CommandId::HelpContent);
    const std::string tool = (programFolder() / "Quick_Burner" / "quickburner").string();
    const std::string manual = (programFolder() / "manual" / "index.html").string();
    // The manual's message says where the manual is, to be opened by hand.
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"Could not start \"" + tool + "\".",
                                                      "No web browser could show the manual. It is the file \""
                                                          + manual + "\": open it in any web browser."}));
    EXPECT_TRUE(window->isVisible());
    expectGreying(*this, *window, {false, false, false});
}

TEST_F(WindowTest, FlashSelectorChangesOnlyThePercentage)
{
    newProject();
    const QString length = window->statusPane(0)->text();
    window->flashSelector()->setCurrentIndex(5);
    // This signal is what passes the choice on to the workspace; the index alone only changes what
    // the selector shows.
    window->flashSelector()->activated(5);
    EXPECT_EQ(workspace.flashSizeIndex, 5);
    EXPECT_EQ(window->statusPane(0)->text(), length);
    // The same data takes 3.17 % of the 32M flash a new project starts with. 2M is a sixteenth of
    // that, and 3.17 × 16 = 50.72.
    EXPECT_EQ(window->statusPane(1)->text(), "50.72 % flash used");
}

TEST_F(WindowTest, ListsShowTheLibraryAndTheCurrentPlaylist)
{
    newProject();
    addSound("hello.wav");
    workspace.equations[0].addTail(*workspace.soundLibrary.entryAt(0));
    workspace.equations[0].addTail(CSound::Silence(2000));
    window->RefreshPlaylistView();
    const QAbstractItemModel *library = window->libraryView()->model();
    ASSERT_EQ(library->rowCount(), 1);
    EXPECT_EQ(library->headerData(2, Qt::Horizontal).toString(), "Sampling rate");
    // Rows count from 0 but are shown from 1, padded to three digits.
    EXPECT_EQ(library->index(0, 0).data().toString(), "001");
    EXPECT_EQ(library->index(0, 2).data().toString(), "16000 Hz");
    const QAbstractItemModel *playlist = window->playlistView()->model();
    ASSERT_EQ(playlist->rowCount(), 2);
    EXPECT_EQ(playlist->index(1, 1).data().toString(), "SILENCE");
    EXPECT_EQ(playlist->index(1, 2).data().toString(), "2 s");
    // The playlist's silence of 2000 ms is not part of this total.
    EXPECT_EQ(window->statusPane(0)->text(), "1000 msec. total");
}

TEST_F(WindowTest, WindowKeepsItsMinimumSizeAndTheLibraryItsWidth)
{
    // Asks for less than the minimum size, so the window must stop at 800 by 500 or more.
    window->resize(300, 200);
    EXPECT_GE(window->width(), 800);
    EXPECT_GE(window->height(), 500);
    const int libraryWidth = window->libraryView()->width();
    const int playlistWidth = window->playlistView()->width();
    window->resize(1200, 800);
    // Lets the layout settle before the widths are read; the extra width must all go to the
    // playlist's side.
    QApplication::processEvents();
    EXPECT_EQ(window->libraryView()->width(), libraryWidth);
    EXPECT_GT(window->playlistView()->width(), playlistWidth);
}

} // namespace
} // namespace vox::test
