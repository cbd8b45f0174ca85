// Previews started and stopped from the window's lists, heard by the recording output in
// simulated time.
#include "editor/ui/soundlistview.h"
#include "tests/ui/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QTest>

namespace vox::test {
namespace {

using namespace std::chrono_literals;

class WindowPreviewTest : public WindowTest
{
protected:
    WindowPreviewTest()
    {
        newProject();
        a = addWavSound("a.wav", 1000);
        becomeIdle();
    }

    // Ten silent ticks of the preview timer: a Play command is accepted.
    void becomeIdle()
    {
        for (int tick = 0; tick < 11; ++tick)
            window->preview().TimerTick();
    }

    // Lets simulated time pass, then shows what the workers posted to the window.
    void advance(std::chrono::milliseconds duration)
    {
        clock->advance(duration);
        QApplication::processEvents();
    }

    void keyReleased(QWidget *list, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        list->setFocus();
        QTest::keyPress(list, key, modifiers);
        QTest::keyRelease(list, key, modifiers);
    }

    CSound a;
};

TEST_F(WindowPreviewTest, SpacePlaysTheSelectedLibrarySoundAndEscapeStopsIt)
{
    SoundListView *library = window->libraryView();
    keyReleased(library, Qt::Key_Space);
    advance(10ms);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Pls select a sound to play"});

    library->selectRow(0);
    keyReleased(library, Qt::Key_Space);
    advance(450ms);
    ASSERT_EQ(output->played().size(), 1u);
    EXPECT_EQ(output->played()[0].length, 1000ms);
    EXPECT_TRUE(output->isPlaying());
    EXPECT_EQ(window->progressBar()->maximum(), 11); // 1000 / 100 + 1
    EXPECT_EQ(window->progressBar()->value(), 5); // steps at 0, 100 … 400 ms
    EXPECT_TRUE(window->action(CommandId::Compile)->isEnabled()) << "editing stays on during a library preview";

    keyReleased(library, Qt::Key_Escape);
    EXPECT_FALSE(output->isPlaying());
    EXPECT_EQ(output->played()[0].heard(), 450ms);
}

TEST_F(WindowPreviewTest, APlaylistPreviewGreysEditingUntilEscapeOrItsEnd)
{
    workspace.currentPlaylist().addTail(a);
    workspace.currentPlaylist().addTail(CSound::Silence(1000));
    workspace.currentPlaylist().addTail(a);
    window->RefreshPlaylistView();
    window->playlistView()->selectRow(0);
    window->runCommand(CommandId::PlaylistPlay);
    advance(1500ms); // in the silence
    EXPECT_FALSE(window->action(CommandId::Compile)->isEnabled());
    EXPECT_FALSE(window->playlistView()->isContextMenuAllowed());
    EXPECT_FALSE(window->equationSelector()->isEnabled());

    keyReleased(window->playlistView(), Qt::Key_Escape);
    EXPECT_TRUE(window->action(CommandId::Compile)->isEnabled());
    advance(2000ms);
    EXPECT_EQ(output->played().size(), 1u) << "Escape in the silence ends the preview";

    // Run to its end, the preview gives editing back on the tick that finds the channel silent
    // for ten ticks.
    becomeIdle();
    window->playlistView()->selectRow(2);
    keyReleased(window->playlistView(), Qt::Key_Space);
    advance(1100ms);
    EXPECT_EQ(output->played().size(), 2u);
    EXPECT_FALSE(window->action(CommandId::Compile)->isEnabled());
    becomeIdle();
    EXPECT_TRUE(window->action(CommandId::Compile)->isEnabled());
}

TEST_F(WindowPreviewTest, PlayAsEncodedAndTheCompiledImageTellWhyTheyCannotPlay)
{
    // The test's program folder holds no speech codec.
    window->libraryView()->selectRow(0);
    keyReleased(window->libraryView(), Qt::Key_Space, Qt::ShiftModifier);
    advance(100ms);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find("Cannot play " + a.path + " as encoded"), std::string::npos)
        << port.messages[0].text;

    becomeIdle();
    window->runCommand(CommandId::PlaylistPlayCompiledImage);
    advance(100ms);
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_EQ(port.messages[1].text, "There is no compiled image of this project yet (" + workspace.projectFilePath +
                                         ".bin). Compile it first with \"Compile (Save BIN)\".");
    EXPECT_TRUE(output->played().empty());
}

} // namespace
} // namespace vox::test
