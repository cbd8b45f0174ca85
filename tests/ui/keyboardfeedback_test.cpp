// The window without a mouse (Tab through its controls), what it reports in the status bar, where
// its file dialogs start, and how its lists use their width.
#include "editor/ui/editorport.h"
#include "editor/ui/soundlistview.h"
#include "tests/ui/windowfixture.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

namespace vox::test {
namespace {

class KeyboardFeedbackTest : public WindowTest
{
protected:
    // Needed before any check of the focus, since Qt reports no focus widget while no window of
    // the program is active. A failed ASSERT here leaves this helper but not the test that called
    // it.
    void activate()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    QString statusMessage() const { return window->statusBar()->currentMessage(); }
};

TEST_F(KeyboardFeedbackTest, TabWalksTheControlsOutOfTheListsAndLettersStillWork)
{
    newProject();
    workspace.equations[0].addTail(CSound::Silence(100));
    activate();
    // The expected Tab order, starting in the library list. It is read as a ring: Tab on the last
    // control leads back to the first.
    const std::vector<QWidget *> order = {window->libraryView(),   window->playlistView(),   window->equationSelector(),
                                          window->nextButton(),    window->previousButton(), window->flashSelector()};
    order.front()->setFocus();
    // With six controls the last pass has i = 6, and 6 % 6 = 0 expects the library list again.
    for (std::size_t i = 1; i <= order.size(); ++i) {
        // The key goes to whichever widget has the focus now, so one wrong step also shows in the
        // steps after it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % order.size()]) << "Tab number " << i;
    }
    // Counts an unsigned index down: the test sees 6 and the body 5, and so on to 0. The focus
    // starts on the first control, so the first Shift+Tab must wrap round to the last.
    for (std::size_t i = order.size(); i-- > 0;) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to control " << i;
    }

    window->equationSelector()->setFocus();
    // A combo box normally uses a typed letter to search its items, so this also checks that the
    // letter reaches the window's own handling.
    QTest::keyClick(window->equationSelector(), Qt::Key_W);
    EXPECT_EQ(workspace.currentEquation, 1) << "w steps to the next equation from any control";
    window->nextButton()->setFocus();
    // S steps back although the Next button has the focus: from equation 1 to 0. Space then
    // presses that button and gives 1 again.
    QTest::keyClick(window->nextButton(), Qt::Key_S);
    EXPECT_EQ(workspace.currentEquation, 0);
    QTest::keyClick(window->nextButton(), Qt::Key_Space);
    EXPECT_EQ(workspace.currentEquation, 1) << "a button with the focus is pressed with Space";
}

// Follows the status bar through save, copy, compile and close. The file names in the messages
// come without their folders.
TEST_F(KeyboardFeedbackTest, TheStatusBarReportsSaveAndCompileAndShowsItsStartTextsAfterClose)
{
    newProject();
    addSound("a.wav");
    window->runCommand(CommandId::Save);
    EXPECT_EQ(statusMessage(), "Project saved: demo.vxproj");
    port.saveAnswers.push_back((folder / "copy.vxproj").string());
    window->runCommand(CommandId::SaveAsProject);
    EXPECT_EQ(statusMessage(), "A copy of the project was saved");

    // The spy has to exist before the command, or a quick compile could finish unseen.
    QSignalSpy finished(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    // The command returns before the compile is done; the rest of the work is waited for below,
    // for at most ten seconds.
    EXPECT_EQ(window->progressBar()->value(), 0) << "a compile starts with an empty bar";
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(statusMessage(), "Image compiled: demo.vxproj.bin");
    EXPECT_EQ(window->progressBar()->value(), 100);

    window->runCommand(CommandId::CloseProject);
    EXPECT_EQ(window->progressBar()->value(), 0);
    EXPECT_EQ(window->statusPane(0)->text(), "Sound Length");
    EXPECT_EQ(window->statusPane(1)->text(), "Flash Used");
    // Closing has already emptied the bar, so it is filled by hand to show that a new project
    // resets it as well.
    window->progressBar()->setValue(40);
    newProject("other.vxproj");
    EXPECT_EQ(window->progressBar()->value(), 0);
}

TEST_F(KeyboardFeedbackTest, EmptyMessagesStandOverTheRedrawnLists)
{
    newProject();
    addSound("a.wav");
    workspace.equations[0].addTail(*workspace.soundLibrary.entryAt(0));
    // The entry was added to the equation directly, so the view must be told to redraw before its
    // rows are counted.
    window->RefreshPlaylistView();
    std::vector<int> rowsBehind;
    // Runs at the moment a message is given, and stores both row counts in one number: ten times
    // the library's rows plus the playlist's.
    port.onMessage = [&](const ScriptedPort::Message &) {
        rowsBehind.push_back(window->libraryView()->model()->rowCount() * 10
                             + window->playlistView()->model()->rowCount());
    };
    port.confirmAnswers = {true, true};
    window->runCommand(CommandId::PlaylistEmpty);
    window->runCommand(CommandId::LibraryEmpty);
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"Empty playlist", "Empty sound library"}));
    // Before the commands each list has one row, which would read 11. At the first message the
    // playlist is already empty, giving 10, and at the second both are, giving 0. A list redrawn
    // after its message would leave a higher number.
    EXPECT_EQ(rowsBehind, (std::vector<int>{10, 0}));
}

TEST_F(KeyboardFeedbackTest, TheLastColumnTakesTheSpareWidthAndStereoFits)
{
    window->resize(1200, 700);
    // Lets the resize and the layout that follows it take effect before any widths are read.
    QApplication::processEvents();
    for (SoundListView *list : {window->libraryView(), window->playlistView()}) {
        const QHeaderView *header = list->horizontalHeader();
        const int last = header->count() - 1;
        // The right edge of the last column must meet the edge of the viewport: neither a gap nor
        // a column running out of sight.
        EXPECT_EQ(header->sectionPosition(last) + header->sectionSize(last), list->viewport()->width());
    }
    SoundListView *library = window->libraryView();
    // Column 4 must hold the word in the list's own font with 12 pixels to spare.
    EXPECT_GE(library->columnWidth(4), library->fontMetrics().horizontalAdvance("STEREO") + 12);
}

TEST_F(KeyboardFeedbackTest, OpenStartsInTheLastFolderOrTheOpenProjectsAndTakesAProjectFolder)
{
#if defined(__SANITIZE_THREAD__)
    // Qt's file dialog reads the folder on a thread of its own and hands what it found to the
    // window thread through Qt's queue, in functions Debian's Qt exports no name for: no
    // suppression can name them without hiding our own posted calls as well.
    GTEST_SKIP() << "Qt's file dialog hands over its folder listing unseen by ThreadSanitizer";
#endif
    newProject("demo.vxproj");
    const QString projectFolder = QString::fromStdString((folder / "demo.vxproj").string());
    std::filesystem::create_directories(folder / "sounds");
    // The real port and not the scripted one, because the file dialog it opens is what is being
    // tested.
    EditorPort dialogs;
    std::string openProject = workspace.projectFilePath;
    // The function reads openProject by reference at each call, so assigning to that string later
    // is enough to act as if another project had been opened.
    dialogs.setProjectFolder([&] { return std::filesystem::path(openProject).parent_path().string(); });

    QStringList startedIn;
    // Notes the starting folder and cancels. A new handler is registered for each dialog opened
    // below.
    WhenShown<QFileDialog>([&](QFileDialog &dialog) {
        startedIn << dialog.directory().absolutePath();
        dialog.reject();
    });
    dialogs.chooseFilesToOpen("Wave Files(*.wav)|*.wav||", true);
    EXPECT_EQ(startedIn, QStringList{projectFolder});

    // Entering a project folder in the Open dialog opens the project file inside.
    WhenShown<QFileDialog>([&](QFileDialog &dialog) {
        startedIn << dialog.directory().absolutePath();
        // Emits the signal that a double click on a folder would cause; the port has to close the
        // dialog by itself and return the project file.
        emit dialog.directoryEntered(projectFolder);
    });
    const FileChoice choice = dialogs.chooseFilesToOpen("Project Files(*.vxproj)|*.vxproj||", false);
    ASSERT_TRUE(choice.isChosen());
    EXPECT_EQ(choice.paths, std::vector<std::string>{workspace.projectFilePath});
    // So does choosing it (selected or typed) and pressing Open.
    WhenShown<QFileDialog>([&](QFileDialog &dialog) {
        startedIn << dialog.directory().absolutePath();
        dialog.selectFile(projectFolder);
        // QFileDialog makes accept protected, while QDialog declares it public and virtual.
        // Calling through the base class therefore still runs the file dialog's own version.
        static_cast<QDialog &>(dialog).accept(); // QFileDialog::accept(), as the Open button does
    });
    const FileChoice typed = dialogs.chooseFilesToOpen("Project Files(*.vxproj)|*.vxproj||", false);
    ASSERT_TRUE(typed.isChosen());
    EXPECT_EQ(typed.paths, std::vector<std::string>{workspace.projectFilePath});

    // The folder of the last choice, until another project opens.
    WhenShown<QFileDialog>([&](QFileDialog &dialog) {
        startedIn << dialog.directory().absolutePath();
        dialog.reject();
    });
    dialogs.chooseFilesToOpen("Wave Files(*.wav)|*.wav||", true);
    // The file x need not exist, since only its parent is used. That folder was created above, so
    // the dialog can start in it.
    openProject = (folder / "sounds" / "x").string();
    WhenShown<QFileDialog>([&](QFileDialog &dialog) {
        startedIn << dialog.directory().absolutePath();
        dialog.reject();
    });
    dialogs.chooseFilesToOpen("Wave Files(*.wav)|*.wav||", true);
    // Five dialogs were opened. The first four start in the project's folder, and the last one
    // starts in sounds: a change of project outweighs the folder of the last choice.
    EXPECT_EQ(startedIn, (QStringList{projectFolder, projectFolder, projectFolder, projectFolder,
                                      QString::fromStdString((folder / "sounds").string())}));
}

} // namespace
} // namespace vox::test
