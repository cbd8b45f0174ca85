/*
 * Plays drags between the library and the playlist as start, move and release calls, with no
 * window involved. start sets the source list and row, move returns the pointer to show and tracks
 * the drop row, and release turns the drag into a playlist command or does nothing. The drops run
 * against a real workspace, so the tests compare the resulting playlist as well as the returned
 * ListUpdate.
 */
#include "editor/session/listdrag.h"

#include "editor/project/playlistcommands.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

// Optionals, because move and release take the list under the pointer in that form; an empty one
// means neither list.
constexpr std::optional<ListKind> kLibrary = ListKind::Library;
constexpr std::optional<ListKind> kPlaylist = ListKind::Playlist;
constexpr std::optional<ListKind> kElsewhere = std::nullopt;

TEST(ListDrag, PointerShowsWhereADropCanLand)
{
    struct Case
    {
        ListKind source;
        std::optional<ListKind> under;
        DragPointer pointer;
    };
    // A library row gets the arrow over its own list too, although a release there does nothing. A
    // playlist row gets it over the playlist alone.
    const Case cases[] = {
        {ListKind::Library, kLibrary, DragPointer::Arrow},    {ListKind::Library, kPlaylist, DragPointer::Arrow},
        {ListKind::Library, kElsewhere, DragPointer::NotAllowed}, {ListKind::Playlist, kPlaylist, DragPointer::Arrow},
        {ListKind::Playlist, kLibrary, DragPointer::NotAllowed},  {ListKind::Playlist, kElsewhere, DragPointer::NotAllowed},
    };
    for (const Case &c : cases) {
        ListDrag drag;
        drag.start(c.source, 0);
        EXPECT_EQ(drag.move(c.under, 1), c.pointer) << static_cast<int>(c.source) << " " << c.under.has_value();
    }
}

class ListDragDrops : public testing::Test
{
protected:
    ListDragDrops()
    {
        for (const char *name : {"a.wav", "b.wav"}) {
            CSound sound;
            sound.kind = CSound::kSoundFile;
            sound.name = name;
            sound.path = std::string("/sounds/") + name;
            workspace.soundLibrary.addTail(sound);
        }
        // Different lengths let playlist() tell the rows apart by their milliseconds.
        for (int ms : {10, 20, 30, 40, 50})
            workspace.currentPlaylist().addTail(CSound::Silence(ms));
    }

    std::vector<std::string> playlist() const
    {
        std::vector<std::string> entries;
        for (const CSound &entry : workspace.equations[0])
            entries.push_back(entry.isSound() ? entry.name : std::to_string(entry.lengthMs));
        return entries;
    }

    Workspace workspace;
    test::ScriptedPort port;
    // Built from the workspace and the port, so it has to be declared after them.
    PlaylistCommands commands{workspace, port};
    ListDrag drag;
};

TEST_F(ListDragDrops, ALibraryRowJoinsTheEndWhereverItLandsOnThePlaylist)
{
    drag.start(ListKind::Library, 1);
    // The pointer is over row 2, yet b.wav lands at the end, index 5: the drop row has no effect
    // on a library drag.
    drag.move(kPlaylist, 2);
    EXPECT_EQ(drag.release(kPlaylist, commands), ListUpdate::Playlist);
    EXPECT_EQ(playlist(), (std::vector<std::string>{"10", "20", "30", "40", "50", "b.wav"}));
    EXPECT_FALSE(drag.dragging());

    // Released on the library list or outside the window: nothing.
    for (std::optional<ListKind> under : {kLibrary, kElsewhere}) {
        drag.start(ListKind::Library, 0);
        // This last move is over the playlist, so release has to go by the list it is given and
        // not by the one seen last.
        drag.move(kPlaylist, 0);
        EXPECT_EQ(drag.release(under, commands), ListUpdate::None);
    }
    EXPECT_EQ(playlist().size(), 6u);
}

TEST_F(ListDragDrops, APlaylistRowMovesToTheRowOfTheLastMoveOverThePlaylist)
{
    drag.start(ListKind::Playlist, 1);
    EXPECT_EQ(drag.dropIndex(), -1);
    drag.move(kPlaylist, 3);
    drag.move(kLibrary, 0); // over the library: the drop row stays
    EXPECT_EQ(drag.dropIndex(), 3);
    drag.move(kPlaylist, 3);
    EXPECT_EQ(drag.release(kPlaylist, commands), ListUpdate::Playlist);
    // Row 1, the 20, is taken out, which leaves 10 30 40 50, and goes back in at index 3, after
    // the 40.
    EXPECT_EQ(playlist(), (std::vector<std::string>{"10", "30", "40", "20", "50"}));

    // Below the last row the drop row is none: nothing moves.
    drag.start(ListKind::Playlist, 0);
    drag.move(kPlaylist, 4);
    // The -1 replaces the earlier 4, unlike a move over the library, which leaves the drop row as
    // it was.
    drag.move(kPlaylist, -1);
    EXPECT_EQ(drag.release(kPlaylist, commands), ListUpdate::None);
    // Released outside the playlist: nothing moves either.
    drag.start(ListKind::Playlist, 0);
    drag.move(kPlaylist, 4);
    EXPECT_EQ(drag.release(kElsewhere, commands), ListUpdate::None);
    EXPECT_EQ(playlist(), (std::vector<std::string>{"10", "30", "40", "20", "50"}));
    // A release with no drag does nothing.
    EXPECT_EQ(drag.release(kPlaylist, commands), ListUpdate::None);
}

} // namespace
} // namespace vox
