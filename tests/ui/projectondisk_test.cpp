/*
 * Checks what happens when a project changes on disk, or cannot be written, behind an open editor
 * window. The tests on outside changes let vxtool rewrite the project file as a separate process,
 * then answer or ignore the window's prompts through port and read the file back to see whose
 * version survived. Another test mounts the project read-only and compares its bytes before and
 * after. The last one needs no fixture: it starts the real program and sends it signals. Answers
 * have to be queued in port before the command or close that asks for them.
 */
#include "common/wavwriter.h"
#include "editor/project/projectfile.h"
#include "editor/ui/changebar.h"
#include "editor/ui/soundlistview.h"
#include "tests/support/programrun.h"
#include "tests/support/readonlymount.h"
#include "tests/ui/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <csignal>
#include <sys/stat.h>

namespace vox::test {
namespace {

constexpr const char *kChangedQuestion = "The project file was changed by another program. Overwrite it with this "
                                         "window's project, or reload it from disk?";

class ProjectOnDiskTest : public WindowTest
{
protected:
    // vxtool, as another program, adds a sound to the library and a silence to equation 3.
    void changeWithVxtool()
    {
        // 800 samples at 8000 Hz make a sound of 100 ms. A failing ASSERT leaves just this helper
        // and the calling test runs on, so a failed vxtool run also upsets the later counts.
        const std::filesystem::path wav = folder / "outside.wav";
        Text error;
        ASSERT_TRUE(WavWriter::Write(wav, 8000, std::vector<std::int16_t>(800, 1000), error)) << error;
        const ProgramOutcome added = RunVxtool({"add", workspace.projectFilePath, wav.string()});
        ASSERT_EQ(added.exitCode, 0) << added.err;
        const ProgramOutcome edited = RunVxtool({"playlist", workspace.projectFilePath, "3", "silence:100"});
        ASSERT_EQ(edited.exitCode, 0) << edited.err;
    }

    ProjectContent saved(const std::string &file)
    {
        // Reads the file from disk and not the window's workspace, so the caller sees what was
        // really stored. A failed read is reported by EXPECT, since a function that returns a
        // value cannot use ASSERT, and the content is returned all the same.
        ProjectContent content;
        Text error;
        EXPECT_TRUE(ProjectFile::Read(file, content, error)) << error;
        return content;
    }

    // Gives the file watcher time to see a change and the window time to act on it.
    void letTheWatcherLook() { QTest::qWait(600); }
};

TEST_F(ProjectOnDiskTest, AnOutsideChangeMetOnClosingIsOverwrittenOrReloadedAsAnswered)
{
    // The number is the position of the button in the actions checked below. Each round makes a
    // new window and a project of another name, so the second does not meet the file the first one
    // left.
    for (const int answer : {0, 1}) {
        SCOPED_TRACE(answer == 0 ? "Overwrite" : "Reload");
        makeWindow(Edition::English);
        newProject("p" + std::to_string(answer) + ".vxproj");
        const std::string file = workspace.projectFilePath;
        workspace.keyEquations.equationNumber[0] = 42; // the window's own change
        changeWithVxtool();
        letTheWatcherLook();
        EXPECT_TRUE(port.questions.empty()) << "the watcher asks nothing";

        port.actionAnswers.push_back(answer);
        EXPECT_TRUE(window->close());
        ASSERT_EQ(port.questions.size(), 1u);
        EXPECT_EQ(port.questions[0].text, kChangedQuestion);
        EXPECT_EQ(port.questions[0].actions, (std::vector<std::string>{"Overwrite", "Reload"}));
        port.questions.clear();

        const ProjectContent content = saved(file);
        // One whole version wins and nothing is merged. After Overwrite the file holds 42 and
        // neither vxtool's sound nor its silence; after Reload it holds one of each and 42 is
        // gone.
        EXPECT_EQ(content.keyEquations.equationNumber[0] == 42, answer == 0);
        EXPECT_EQ(content.soundLibrary.count(), answer == 0 ? 0 : 1);
        EXPECT_EQ(content.equations[3].count(), answer == 0 ? 0 : 1);
    }
}

// The change shows when it happens, on a bar that asks nothing and holds no lock while it waits.
TEST_F(ProjectOnDiskTest, AnOutsideChangeShowsABarThatReloadsOrKeepsTheWindowsProject)
{
    for (const bool reload : {true, false}) {
        SCOPED_TRACE(reload ? "Reload" : "Keep mine");
        makeWindow(Edition::English);
        window->show();
        newProject(reload ? "r.vxproj" : "k.vxproj");
        workspace.keyEquations.equationNumber[0] = 42; // the window's own change
        changeWithVxtool();
        // A child widget counts as visible in Qt only while its window is shown, so this wait
        // depends on the show() above.
        QTRY_VERIFY_WITH_TIMEOUT(window->changeBar()->isVisible(), 5000);
        EXPECT_TRUE(port.questions.empty());
        // vxtool is not held up while the bar waits.
        EXPECT_EQ(RunVxtool({"key", workspace.projectFilePath, "2", "--function", "3"}).exitCode, 0);

        (reload ? window->changeBar()->reloadButton() : window->changeBar()->keepMineButton())->click();
        EXPECT_FALSE(window->changeBar()->isVisible());
        EXPECT_EQ(window->libraryView()->model()->rowCount(), reload ? 1 : 0);
        // The file is read before the window closes, so with Keep mine the click itself must have
        // written 42 over vxtool's changes.
        const ProjectContent content = saved(workspace.projectFilePath);
        EXPECT_EQ(content.keyEquations.equationNumber[0] == 42, !reload);
        EXPECT_EQ(content.soundLibrary.count(), reload ? 1 : 0);
        EXPECT_TRUE(window->close());
        EXPECT_TRUE(port.questions.empty());
    }
}

TEST_F(ProjectOnDiskTest, CancellingTheQuestionKeepsTheWindowAndBothVersions)
{
    newProject();
    workspace.keyEquations.equationNumber[0] = 42;
    changeWithVxtool();
    EXPECT_FALSE(window->close()); // unanswered: Cancel
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(workspace.keyEquations.equationNumber[0], 42);
    // The file still holds vxtool's silence while the workspace holds 42: a cancelled close
    // neither saves nor reloads.
    EXPECT_EQ(saved(workspace.projectFilePath).equations[3].count(), 1);
}

TEST_F(ProjectOnDiskTest, WithoutChangesOfItsOwnTheWindowTakesAnOutsideChangeQuietly)
{
    newProject();
    // Equation 3 is the one vxtool gives a silence, so the playlist gains a row once the reload is
    // done. The selector and the workspace are both set to it, to keep them in step.
    window->equationSelector()->setCurrentIndex(3);
    workspace.currentEquation = 3;
    changeWithVxtool();
    QTRY_COMPARE_WITH_TIMEOUT(window->libraryView()->model()->rowCount(), 1, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(window->playlistView()->model()->rowCount(), 1, 5000);
    EXPECT_EQ(window->equationSelector()->currentIndex(), 3);
    EXPECT_EQ(window->windowTitle(), "demo.vxproj - RK4500 SpeechKit V1.0");

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(port.questions.empty());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(saved(workspace.projectFilePath).soundLibrary.count(), 1);
}

// As root a file's permissions prove nothing: the project lies on a read-only bind mount.
TEST_F(ProjectOnDiskTest, AProjectOnAReadOnlyDiskOpensReadOnlyAndClosesWithoutAWord)
{
    newProject();
    const std::string file = workspace.projectFilePath;
    // This entry gives the Delete key something to remove later. The project is closed, and so
    // stored, before its bytes are taken and the mount is made, since nothing can be written there
    // afterwards.
    workspace.equations[0].addTail(CSound::Silence(100));
    window->runCommand(CommandId::CloseProject);
    const std::vector<std::uint8_t> before = ReadFileBytes(file);
    ReadOnlyMount readOnly(folder / "demo.vxproj");
    if (!readOnly.unavailable().empty())
        GTEST_SKIP() << readOnly.unavailable();
    port.messages.clear();

    window->openProjectFile(file);
    EXPECT_EQ(window->windowTitle(), "demo.vxproj (read-only) - RK4500 SpeechKit V1.0");
    for (CommandId editing : {CommandId::Options, CommandId::KeySetup, CommandId::ModeKey, CommandId::LibraryLoad,
                              CommandId::PlaylistDelete, CommandId::PlaylistInsertSilence10ms})
        EXPECT_FALSE(window->action(editing)->isEnabled()) << static_cast<int>(editing);
    for (CommandId viewing : {CommandId::PlaylistPlay, CommandId::Compile, CommandId::SaveAsProject,
                              CommandId::CloseProject})
        EXPECT_TRUE(window->action(viewing)->isEnabled()) << static_cast<int>(viewing);
    EXPECT_TRUE(window->equationSelector()->isEnabled());

    // The Delete key changes nothing either, and the lists' context menus grey their editing items.
    window->playlistView()->selectRow(0);
    // A yes stands ready, so if Delete did ask, the entry would go and the count would fall to 0.
    // The entry staying shows that the key is blocked and not just declined.
    port.confirmAnswers = {true};
    QTest::keyRelease(window->playlistView(), Qt::Key_Delete);
    EXPECT_EQ(workspace.equations[0].count(), 1);
    for (SoundListView *list : {window->libraryView(), window->playlistView()}) {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list, &event);
        for (QAction *item : list->contextMenu()->actions()) {
            const QString words = item->text();
            if (words.contains("Delete") || words.contains("Empty") || words.contains("Load") || words.contains("Trim")) {
                EXPECT_FALSE(item->isEnabled()) << words.toStdString();
            }
        }
        list->contextMenu()->hide();
    }

    // Save says that nothing was saved; Compile asks where the image goes.
    window->runCommand(CommandId::Save);
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("read-only). Nothing was saved."), std::string::npos);
    port.messages.clear();
    const std::filesystem::path elsewhere = folder / "elsewhere.bin";
    port.saveAnswers.push_back(elsewhere.string());
    // The spy is in place before the command starts; wait() then runs the event loop until the
    // compile reports its end or 20 seconds pass.
    QSignalSpy compiled(window.get(), &CVoxBuilderDlg::compileFinished);
    window->runCommand(CommandId::Compile);
    ASSERT_TRUE(compiled.wait(20000));
    EXPECT_TRUE(std::filesystem::exists(elsewhere));
    EXPECT_EQ(port.saveFilters.back(), "BIN Files(*.bin)|*.bin||");
    port.messages.clear();

    EXPECT_TRUE(window->close());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.questions.empty());
    EXPECT_EQ(ReadFileBytes(file), before);
}

// Shutdown and logout end the program as Exit does: the open project is saved, nothing hangs.
TEST(VoxBuilderProgram, TermAndHangUpCloseTheWindowAsExitDoes)
{
    TemporaryFolder folder;
    for (const int signal : {SIGTERM, SIGHUP}) {
        const std::string project = (folder / ("s" + std::to_string(signal) + ".vxproj")).string();
        ASSERT_EQ(RunVxtool({"new", project}).exitCode, 0);
        const std::string file = project + "/s" + std::to_string(signal) + ".vxproj";
        struct stat before {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        // The window holds the sound folder open once the project is open: then the signal comes.
        const std::string soundFolder = std::filesystem::canonical(file + ".sound").string();
        // The callback returns true as long as no link in the process's fd folder leads to the
        // sound folder, and false once it has sent the signal. Those links show resolved paths,
        // which is why the sound folder's path was made canonical. A signal sent earlier could
        // arrive before there is an open project to save.
        const ProgramOutcome run = RunCaptured(
            {(ProgramFolder() / "voxbuilder").string(), file}, std::chrono::seconds(30), [&](pid_t pid) {
                // A descriptor can be closed between the listing and the reading of its link.
                // read_symlink then sets the error and returns an empty path, which does not
                // match.
                std::error_code error;
                for (const auto &entry : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error))
                    if (std::filesystem::read_symlink(entry.path(), error) == soundFolder) {
                        ::kill(pid, signal);
                        return false;
                    }
                return true;
            });
        EXPECT_FALSE(run.timedOut) << signal;
        EXPECT_EQ(run.exitCode, 0) << run.err;
        struct stat after {};
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        // A new inode number means the file was replaced by a freshly written one, so the save
        // shows even though the test changed nothing in the project.
        EXPECT_NE(after.st_ino, before.st_ino) << "saved on the way out";
    }
}

} // namespace
} // namespace vox::test
