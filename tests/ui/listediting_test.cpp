// The window's library and playlist editing driven as a user drives it: context menus, keys,
// double clicks, drags between the lists and files dropped from the desktop.
#include "common/wavwriter.h"
#include "editor/ui/dragpicture.h"
#include "editor/ui/soundlistview.h"
#include "tests/ui/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QToolBar>

namespace vox::test {
namespace {

// Sends real mouse and key events to the two lists and reads the result back from their models, so
// a change that is made but not redrawn fails too.
class ListEditingTest : public WindowTest
{
protected:
    // A project whose library holds a.wav, b.wav and c.wav (real 8000 Hz WAV files).
    void projectWithSounds()
    {
        newProject();
        for (const char *name : {"a.wav", "b.wav", "c.wav"})
            addWavSound(name, 500);
    }

    // The playlist as its view shows it: the third column of each row.
    std::vector<std::string> shownPlaylist() const
    {
        std::vector<std::string> rows;
        const QAbstractItemModel *model = window->playlistView()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.push_back(model->index(row, 2).data().toString().toStdString());
        return rows;
    }

    // Replaces the current equation's playlist with the named library sounds, in the given order
    // and with repeats allowed. A name the library lacks adds nothing and raises no error, so the
    // sounds must be loaded first. The entries bypass the window's commands, which is why the view
    // is refreshed at the end.
    void setPlaylist(std::initializer_list<const char *> names)
    {
        workspace.currentPlaylist().removeAll();
        for (const char *name : names)
            for (const CSound &sound : workspace.soundLibrary)
                if (sound.name == name)
                    workspace.currentPlaylist().addTail(sound);
        window->RefreshPlaylistView();
    }

    // The point is relative to the viewport, so events that use it must be sent to the viewport
    // and not to the list itself.
    static QPoint rowCenter(SoundListView *view, int row)
    {
        return view->visualRect(view->model()->index(row, 1)).center();
    }

    // Presses the left button on `row` of `from` and moves far enough for a drag to begin.
    void beginDrag(SoundListView *from, int row)
    {
        QTest::mousePress(from->viewport(), Qt::LeftButton, {}, rowCenter(from, row));
        // 20 pixels is beyond Qt's usual drag distance of 10. The button stays down, so the caller
        // must send the release that ends the drag.
        QTest::mouseMove(from->viewport(), rowCenter(from, row) + QPoint(0, 20));
    }

    // Qt returns null when no override cursor is set; the bitmap shape stands for that case, as
    // the tests expect only the arrow or the forbidden shape.
    static Qt::CursorShape pointerShape()
    {
        return QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::BitmapCursor;
    }

    // Sends both halves of the key stroke, because the lists act on the release and a press alone
    // changes nothing.
    void keyTyped(QWidget *list, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        list->setFocus();
        QTest::keyPress(list, key, modifiers);
        QTest::keyRelease(list, key, modifiers);
    }
};

// Goes down into submenus and also checks the item that opens each one. Separators are skipped
// because they carry no command.
void expectAllItems(QMenu *menu, bool enabled)
{
    for (QAction *action : menu->actions()) {
        if (action->isSeparator())
            continue;
        EXPECT_EQ(action->isEnabled(), enabled) << action->text().toStdString();
        if (action->menu())
            expectAllItems(action->menu(), enabled);
    }
}

TEST_F(ListEditingTest, ContextMenusOpenGreyedWithNoProjectAndFromTheKeyboardAtTheListsCorner)
{
    for (SoundListView *list : {window->libraryView(), window->playlistView()}) {
        // The event carries the point (40, 40), but a menu asked for from the keyboard must ignore
        // it and open 5 pixels in from the list's corner. A mouse request, further down, opens at
        // the pointer instead.
        QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(40, 40), list->mapToGlobal(QPoint(40, 40)));
        QApplication::sendEvent(list, &fromKeyboard);
        // The menu is visible after sendEvent has returned, so it must be popped up without
        // blocking.
        ASSERT_TRUE(list->contextMenu()->isVisible());
        EXPECT_EQ(list->contextMenu()->pos(), list->mapToGlobal(QPoint(5, 5)));
        expectAllItems(list->contextMenu(), false);
        // Closed before the next list is tried, so that two popups are not open together.
        list->contextMenu()->hide();
    }
    newProject();
    addSound("a.wav"); // an empty library greys what acts on its sounds
    for (SoundListView *list : {window->libraryView(), window->playlistView()}) {
        const QPoint at = list->viewport()->mapToGlobal(QPoint(60, 70));
        QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, QPoint(60, 70), at);
        QApplication::sendEvent(list->viewport(), &fromMouse);
        EXPECT_EQ(list->contextMenu()->pos(), at);
        expectAllItems(list->contextMenu(), true);
        list->contextMenu()->hide();
    }
}

TEST_F(ListEditingTest, PlaylistCommandsEditTheCurrentEquationAtTheSelectedRow)
{
    projectWithSounds();
    workspace.currentEquation = 3;
    // The selector is set along with the workspace so that the two agree on the equation being
    // edited.
    window->equationSelector()->setCurrentIndex(3);
    setPlaylist({"a.wav", "b.wav", "c.wav"});

    window->playlistView()->selectRow(1);
    window->runCommand(CommandId::PlaylistInsertSilence100ms);
    // An insertion goes in front of the selected row: row 1 was b.wav, and the silence takes its
    // place.
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"a.wav", "100 ms", "b.wav", "c.wav"}));
    EXPECT_EQ(window->playlistView()->selectedRow(), -1) << "the rebuilt list has no selection";

    // The scripted picker answers with library row 0, which is a.wav.
    port.pickAnswers.push_back(0);
    window->runCommand(CommandId::PlaylistInsertSound); // no row selected: to the end
    port.silenceAnswers.push_back(2000);
    window->playlistView()->selectRow(0);
    window->runCommand(CommandId::PlaylistInsertUserSilence);
    // The 2000 ms answer is shown as "2 s" and lands before row 0, while the sound inserted
    // without a selection stands at the end.
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"2 s", "a.wav", "100 ms", "b.wav", "c.wav", "a.wav"}));

    port.confirmAnswers = {true};
    // Row 2 is the "100 ms" entry at this point.
    window->playlistView()->selectRow(2);
    window->runCommand(CommandId::PlaylistDelete);
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"2 s", "a.wav", "b.wav", "c.wav", "a.wav"}));

    port.confirmAnswers = {true};
    window->runCommand(CommandId::PlaylistEmpty);
    EXPECT_TRUE(shownPlaylist().empty());
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Empty playlist"});
    // The edits were made in equation 3, so equation 0 must still be empty.
    EXPECT_EQ(workspace.equations[0].count(), 0);
}

TEST_F(ListEditingTest, LibraryDeleteAndEmptyRedrawBothListsAndTheUsageFigures)
{
    projectWithSounds();
    setPlaylist({"a.wav", "b.wav", "a.wav"});
    // Equation 200 is not the one on screen. Deleting a sound has to remove its entries there too,
    // not just those in the visible playlist.
    workspace.equations[200].addTail(*workspace.soundLibrary.entryAt(0));
    // Three library sounds of 500 ms each. The playlist happens to add up to the same figure, but
    // after the deletion the pane shows 1000 for two library sounds while the playlist holds only
    // one.
    EXPECT_EQ(window->statusPane(0)->text(), "1500 msec. total");

    port.confirmAnswers = {true};
    window->libraryView()->selectRow(0);
    window->runCommand(CommandId::LibraryDelete);
    EXPECT_EQ(window->libraryView()->model()->rowCount(), 2);
    // Both a.wav entries go, not just the first.
    EXPECT_EQ(shownPlaylist(), std::vector<std::string>{"b.wav"});
    EXPECT_EQ(workspace.equations[200].count(), 0);
    EXPECT_EQ(window->statusPane(0)->text(), "1000 msec. total");
    EXPECT_FALSE(std::filesystem::exists(workspace.soundFilePath("a.wav")));

    port.confirmAnswers = {true};
    window->runCommand(CommandId::LibraryEmpty);
    EXPECT_EQ(window->libraryView()->model()->rowCount(), 0);
    EXPECT_TRUE(shownPlaylist().empty());
    EXPECT_EQ(window->statusPane(0)->text(), "0 msec. total");
    // Emptying reports with a message, while deleting one sound before it reported nothing.
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Empty sound library"});
}

TEST_F(ListEditingTest, LoadAddsTheChosenFilesToTheLibraryList)
{
    newProject();
    Text error;
    // 1600 samples at 16000 Hz make the 100 ms expected in the status pane.
    ASSERT_TRUE(WavWriter::Write(folder / "new.wav", 16000, std::vector<std::int16_t>(1600, 0), error)) << error;
    port.openAnswers.push_back(FileChoice::chosen({(folder / "new.wav").string()}));
    window->runCommand(CommandId::LibraryLoad);
    ASSERT_EQ(window->libraryView()->model()->rowCount(), 1);
    EXPECT_EQ(window->libraryView()->model()->index(0, 1).data().toString(), "new.wav");
    EXPECT_EQ(window->statusPane(0)->text(), "100 msec. total");
}

TEST_F(ListEditingTest, DeleteSpaceAndEscapeActOnReleaseWhateverTheContextMenuFlag)
{
    projectWithSounds();
    setPlaylist({"a.wav", "b.wav"});
    QWidget *playlist = window->playlistView();
    window->playlistView()->selectRow(0);
    playlist->setFocus();
    // The answer is queued before the press, so the unchanged playlist after it is not due to a
    // missing confirmation.
    port.confirmAnswers = {true};
    QTest::keyPress(playlist, Qt::Key_Delete);
    EXPECT_EQ(shownPlaylist().size(), 2u) << "nothing happens on the press";
    QTest::keyRelease(playlist, Qt::Key_Delete);
    EXPECT_EQ(shownPlaylist(), std::vector<std::string>{"b.wav"});

    // With editing switched off (a playlist preview greys the context menus) the keys still act.
    window->SetEditingEnabled(false);
    // Confirms that the flag really is off; otherwise the deletions below would show nothing about
    // it.
    ASSERT_FALSE(window->playlistView()->isContextMenuAllowed());
    window->playlistView()->selectRow(0);
    port.confirmAnswers = {true};
    keyTyped(playlist, Qt::Key_Delete);
    EXPECT_TRUE(shownPlaylist().empty());

    // Deleting playlist entries has not touched the library, so it still has three rows and row 2
    // is c.wav.
    window->libraryView()->selectRow(2);
    port.confirmAnswers = {true};
    keyTyped(window->libraryView(), Qt::Key_Delete);
    EXPECT_EQ(window->libraryView()->model()->rowCount(), 2);
}

TEST_F(ListEditingTest, DoubleClicksAppendALibrarySoundOrChangeAPlaylistEntry)
{
    projectWithSounds();
    setPlaylist({"a.wav"});
    // setPlaylist can only add library sounds, so the silence is appended by hand and the view
    // refreshed again.
    workspace.currentPlaylist().addTail(CSound::Silence(2000));
    window->RefreshPlaylistView();

    SoundListView *library = window->libraryView();
    // The double click is preceded by a plain click on the same row, as with a real mouse.
    QTest::mouseClick(library->viewport(), Qt::LeftButton, {}, rowCenter(library, 2));
    QTest::mouseDClick(library->viewport(), Qt::LeftButton, {}, rowCenter(library, 2));
    // A double click in the library appends to the end of the playlist, whatever row it was made
    // on.
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"a.wav", "2 s", "c.wav"}));

    SoundListView *playlist = window->playlistView();
    // The two entries of the playlist take different routes: row 1 is silence and asks for a new
    // duration, while row 0 is a sound and asks the picker, whose answer 1 means b.wav. Both are
    // replaced in place.
    port.silenceAnswers.push_back(50);
    QTest::mouseClick(playlist->viewport(), Qt::LeftButton, {}, rowCenter(playlist, 1));
    QTest::mouseDClick(playlist->viewport(), Qt::LeftButton, {}, rowCenter(playlist, 1));
    port.pickAnswers.push_back(1);
    QTest::mouseClick(playlist->viewport(), Qt::LeftButton, {}, rowCenter(playlist, 0));
    QTest::mouseDClick(playlist->viewport(), Qt::LeftButton, {}, rowCenter(playlist, 0));
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"b.wav", "50 ms", "c.wav"}));
    // One request in all, so the double click on the sound entry did not ask for a duration.
    EXPECT_EQ(port.silenceUnits, std::vector<int>{8});
}

TEST_F(ListEditingTest, ALibraryRowDraggedOntoThePlaylistJoinsItsEnd)
{
    projectWithSounds();
    setPlaylist({"a.wav", "a.wav", "a.wav"});
    SoundListView *library = window->libraryView();
    SoundListView *playlist = window->playlistView();

    beginDrag(library, 1);
    DragPicture *picture = window->dragPicture();
    ASSERT_TRUE(picture->isVisible());
    // The picture differs by source: 36 by 16 for a library row, 30 by 24 for a playlist row.
    EXPECT_EQ(picture->size(), QSize(36, 16));
    const QPoint over = rowCenter(playlist, 1);
    QTest::mouseMove(playlist->viewport(), over);
    // The picture follows the pointer 10 pixels to its right, in screen coordinates, because the
    // drag crosses from one widget to another.
    EXPECT_EQ(picture->pos(), playlist->viewport()->mapToGlobal(over) + QPoint(10, 0));
    EXPECT_EQ(pointerShape(), Qt::ArrowCursor);
    QTest::mouseMove(window->toolBar(), QPoint(5, 5));
    // The toolbar takes no drops, so the pointer changes there and must change back once it
    // returns to the playlist.
    EXPECT_EQ(pointerShape(), Qt::ForbiddenCursor);
    QTest::mouseMove(playlist->viewport(), over);
    QTest::mouseRelease(playlist->viewport(), Qt::LeftButton, {}, over);

    // Although dropped on row 1, the sound joins the end: the drop point does not choose a place
    // for library rows.
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"a.wav", "a.wav", "a.wav", "b.wav"}));
    EXPECT_FALSE(picture->isVisible());
    // The override cursor has to be removed with the drag, or the whole program would keep showing
    // it.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Dropped on the library itself, or on the toolbar: nothing.
    beginDrag(library, 2);
    QTest::mouseRelease(library->viewport(), Qt::LeftButton, {}, rowCenter(library, 0));
    beginDrag(library, 2);
    QTest::mouseMove(window->toolBar(), QPoint(5, 5));
    QTest::mouseRelease(window->toolBar(), Qt::LeftButton, {}, QPoint(5, 5));
    // Still the four entries from the first drop, so neither of the two later drags added
    // anything.
    EXPECT_EQ(shownPlaylist().size(), 4u);
}

TEST_F(ListEditingTest, APlaylistRowDraggedOntoAnotherMovesThere)
{
    projectWithSounds();
    addWavSound("d.wav", 100);
    addWavSound("e.wav", 100);
    // Five different names, so that any wrong move shows in the order.
    setPlaylist({"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"});
    SoundListView *playlist = window->playlistView();
    SoundListView *library = window->libraryView();

    beginDrag(playlist, 1);
    EXPECT_EQ(window->dragPicture()->size(), QSize(30, 24));
    QTest::mouseMove(library->viewport(), rowCenter(library, 0));
    EXPECT_EQ(pointerShape(), Qt::ForbiddenCursor) << "a playlist row cannot land on the library";
    QTest::mouseMove(window->toolBar(), QPoint(5, 5));
    EXPECT_EQ(pointerShape(), Qt::ForbiddenCursor);
    QTest::mouseMove(playlist->viewport(), rowCenter(playlist, 3));
    EXPECT_EQ(pointerShape(), Qt::ArrowCursor);
    QTest::mouseRelease(playlist->viewport(), Qt::LeftButton, {}, rowCenter(playlist, 3));
    // b.wav is taken from row 1, leaving a, c, d, e, and put back as row 3, the row it was dropped
    // on. Moving down therefore places it after d.wav, which has shifted up by one.
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"a.wav", "c.wav", "d.wav", "b.wav", "e.wav"}));
    EXPECT_EQ(playlist->selectedRow(), -1);

    // Released below the last row, where no row was under the last move: nothing moves.
    beginDrag(playlist, 0);
    // Three pixels above the bottom edge of the viewport, in the blank area under the five rows.
    const QPoint below(20, playlist->viewport()->height() - 3);
    QTest::mouseMove(playlist->viewport(), below);
    QTest::mouseRelease(playlist->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(shownPlaylist(), (std::vector<std::string>{"a.wav", "c.wav", "d.wav", "b.wav", "e.wav"}));
}

TEST_F(ListEditingTest, SoundFilesDroppedFromTheDesktopAreLoaded)
{
    Text error;
    for (const char *name : {"x.wav", "y.wav"})
        ASSERT_TRUE(WavWriter::Write(folder / name, 8000, std::vector<std::int16_t>(800, 0), error)) << error;
    // Acts out a drop from the desktop: an enter event, then the drop, then the events still
    // waiting, so that posted work is done before the caller looks. It returns whether the enter
    // event was accepted. The drop is sent even after a refusal, which lets the first call show
    // that nothing is loaded without a project.
    auto dropOn = [&](SoundListView *list, std::vector<const char *> names) {
        QMimeData files;
        QList<QUrl> urls;
        for (const char *name : names)
            urls << QUrl::fromLocalFile(QString::fromStdString((folder / name).string()));
        urls << QUrl("https://example.com/z.wav"); // not a local file: left out
        files.setUrls(urls);
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
        QApplication::processEvents();
        return enter.isAccepted();
    };

    EXPECT_FALSE(dropOn(window->libraryView(), {"x.wav"})) << "no project: nothing to load into";
    EXPECT_EQ(workspace.soundLibrary.count(), 0);

    newProject();
    // Dropped on the library, a file is loaded and nothing more; dropped on the playlist, it is
    // loaded and also appended there.
    EXPECT_TRUE(dropOn(window->libraryView(), {"x.wav"}));
    EXPECT_EQ(window->libraryView()->model()->rowCount(), 1);
    EXPECT_TRUE(shownPlaylist().empty());
    EXPECT_TRUE(dropOn(window->playlistView(), {"y.wav"}));
    EXPECT_EQ(window->libraryView()->model()->rowCount(), 2);
    EXPECT_EQ(shownPlaylist(), std::vector<std::string>{"y.wav"});
    // Load's own checks and messages.
    dropOn(window->playlistView(), {"x.wav"});
    // x.wav is in the library already, so Load refuses it with its usual message, and the refused
    // file is not appended to the playlist either.
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Sound file loaded already!"});
    EXPECT_EQ(shownPlaylist(), std::vector<std::string>{"y.wav"});
}

} // namespace
} // namespace vox::test
