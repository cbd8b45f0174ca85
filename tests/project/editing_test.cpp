/*
 * Checks how edits to playlists and to the sound library change a workspace, what they report back
 * and which messages they show. The fixture gives PlaylistCommands and LibraryCommands the same
 * workspace and the same ScriptedPort, which stands in for the user. A test queues its picks,
 * silence lengths and confirmations on the port before calling a command, then compares the
 * returned ListUpdate, the lists, the files on disk and the recorded messages. The tests without
 * the fixture call the rules for capacity, moving, silence input and row texts directly.
 */
#include "editor/project/librarycommands.h"
#include "editor/project/listrows.h"
#include "editor/project/playlistcommands.h"
#include "editor/project/playlistedits.h"
#include "editor/project/silenceinput.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace vox {
namespace {

using test::ScriptedPort;
using Texts = std::vector<std::string>;

// Builds the entry alone and puts no file on disk; a test that needs the file has to write it at
// the entry's path.
CSound Sound(const std::string &folder, const std::string &name)
{
    CSound sound;
    sound.kind = CSound::kSoundFile;
    sound.name = name;
    sound.path = folder + "/" + name;
    sound.sampleRate = 16000;
    sound.lengthMs = 1000;
    return sound;
}

// Entry names of a playlist, a silence as "~MS".
Texts Names(const CSoundList &list)
{
    Texts names;
    for (const CSound &entry : list)
        names.push_back(entry.isSound() ? entry.name : "~" + std::to_string(entry.lengthMs));
    return names;
}

class EditingTest : public ::testing::Test
{
protected:
    // The members are already built when this body runs, so the commands see the library filled in
    // here through the workspace they share with the test.
    EditingTest()
    {
        std::filesystem::create_directories(folder / "sound");
        workspace.projectOpen = true;
        workspace.soundFolderPath = (folder / "sound").string();
        for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
            workspace.soundLibrary.addTail(Sound(workspace.soundFolderPath, name));
            // Four bytes are enough, as the tests check whether these files exist and do not play
            // or decode them.
            std::ofstream(workspace.soundFilePath(name)) << "RIFF";
        }
    }

    // The row must exist, as the entry is dereferenced unchecked. Rows shift when an entry is
    // deleted, so the same number can mean another sound after a command.
    const CSound &library(int row) { return *workspace.soundLibrary.entryAt(row); }
    CSoundList &current() { return workspace.currentPlaylist(); }
    // Fills the current playlist with `sounds` sounds and `silences` silences.
    void fill(int sounds, int silences)
    {
        // A sound takes 3 units and a silence 2, whatever its length. So fill(84, 0) makes 252
        // units and fill(83, 2) makes 249 + 4 = 253.
        for (int i = 0; i < sounds; ++i)
            current().addTail(library(0));
        for (int i = 0; i < silences; ++i)
            current().addTail(CSound::Silence(10));
    }

    test::TemporaryFolder folder;
    // Workspace and port are declared before the commands because members are built in this order
    // and the commands are handed both.
    Workspace workspace;
    ScriptedPort port;
    PlaylistCommands playlist{workspace, port};
    LibraryCommands libraryCommands{workspace, port};
};

TEST(PlaylistCapacity, RefusalsRowByRow)
{
    // The two texts differ in their capitals, and the tests compare them exactly: the menu has
    // one, double click and drop the other.
    const std::string lower = "Full, cannot insert more!", upper = "Full, cannot Insert More!";
    struct Case
    {
        PlaylistAddition addition;
        int fits, refused;
        std::string text;
    };
    // The menu allows 255 units: a sound fits at 252 (255) but not at 253 (256), a silence at 253
    // (255) but not at 254 (256). Double click and drop allow 256, so a sound fits at 253 and is
    // refused at 254, where it would make 257.
    for (const Case &c : {Case{PlaylistAddition::MenuSound, 252, 253, lower}, Case{PlaylistAddition::MenuSilence, 253, 254, lower},
                          Case{PlaylistAddition::DoubleClick, 253, 254, upper},
                          Case{PlaylistAddition::LibraryDrop, 253, 254, upper}}) {
        EXPECT_EQ(CapacityRefusal(c.addition, c.fits), std::nullopt) << c.fits;
        EXPECT_EQ(CapacityRefusal(c.addition, c.refused), c.text) << c.refused;
    }
}

TEST_F(EditingTest, MenuStopsAt255ButDoubleClickAndDropReach256)
{
    fill(84, 0); // 252 units
    // With no pick queued the picker counts as cancelled, yet a refresh of both lists is still
    // asked for.
    EXPECT_EQ(playlist.InsertSound(std::nullopt), ListUpdate::PlaylistAndLibrary); // picker cancelled
    port.pickAnswers.push_back(1);
    playlist.InsertSound(std::nullopt); // 255
    EXPECT_EQ(PlaylistUnits(current()), 255);
    EXPECT_EQ(playlist.InsertFixedSilence(10, std::nullopt), ListUpdate::None);
    EXPECT_EQ(port.texts(), Texts{"Full, cannot insert more!"});

    current().removeAll();
    port.messages.clear();
    fill(83, 2); // 253 units
    // At 253 units a sound would make 256. The menu refuses it, while the double click on the next
    // line takes the same step and fills the list to 256.
    EXPECT_EQ(playlist.InsertSound(std::nullopt), ListUpdate::None);
    EXPECT_EQ(playlist.AddFromLibrary(2), ListUpdate::Playlist);
    EXPECT_EQ(PlaylistUnits(current()), 256);
    EXPECT_EQ(playlist.DropFromLibrary(2), ListUpdate::None);
    EXPECT_EQ(port.texts(), (Texts{"Full, cannot insert more!", "Full, cannot Insert More!"}));
}

TEST_F(EditingTest, InsertGoesBeforeTheSelectedRowOrToTheEnd)
{
    for (int row : {0, 1, 2, 0})
        current().addTail(library(row));
    // Rows count from 0, so row 2 is the third entry, shown as 003; the silence lands before
    // c.wav.
    playlist.InsertFixedSilence(100, 2); // row 003 selected
    EXPECT_EQ(Names(current()), (Texts{"a.wav", "b.wav", "~100", "c.wav", "a.wav"}));
    port.pickAnswers.push_back(1);
    playlist.InsertSound(std::nullopt); // no row selected after the refresh
    port.silenceAnswers.push_back(2500);
    playlist.InsertUserSilence(0);
    EXPECT_EQ(Names(current()), (Texts{"~2500", "a.wav", "b.wav", "~100", "c.wav", "a.wav", "b.wav"}));
    // The silence question is given the units in use before the insertion: 5 x 3 + 2 = 17.
    EXPECT_EQ(port.silenceUnits, std::vector<int>{17}); // five sounds and a silence
}

TEST_F(EditingTest, PickerWithoutAChosenRowCancels)
{
    port.pickAnswers.push_back(std::nullopt);
    // The library has rows 0 to 2, so 7 must be handled like a cancelled pick and not be used as
    // an index.
    port.pickAnswers.push_back(7); // not a row of the library
    playlist.InsertSound(std::nullopt);
    playlist.InsertSound(std::nullopt);
    EXPECT_TRUE(current().isEmpty());
}

TEST(PlaylistMove, LandsTheEntryAtTheDropRow)
{
    struct Case
    {
        int drag, drop;
        std::string expected;
    };
    // The drop row is the entry's index in the finished list. Moving 1 onto 3 takes B out, leaving
    // ACDE, and puts it back at index 3: ACDBE. Moving 3 onto 1 gives ADBCE. The five entries have
    // rows 0 to 4, so -1 and 5 leave the order alone.
    for (const Case &c : {Case{1, 3, "ACDBE"}, Case{3, 1, "ADBCE"}, Case{2, 2, "ABCDE"}, Case{4, 4, "ABCDE"},
                          Case{0, 4, "BCDEA"}, Case{4, 0, "EABCD"}, Case{1, -1, "ABCDE"}, Case{5, 1, "ABCDE"}}) {
        CSoundList list;
        // The letter is stored as the silence's length, 65 ms for A, and turned back into a letter
        // after the move.
        for (char name : std::string("ABCDE"))
            list.addTail(CSound::Silence(name));
        MovePlaylistEntry(list, c.drag, c.drop);
        std::string order;
        for (const CSound &entry : list)
            order += static_cast<char>(entry.lengthMs);
        EXPECT_EQ(order, c.expected) << c.drag << " onto " << c.drop;
    }
}

TEST_F(EditingTest, DeleteAndEmptyOfThePlaylist)
{
    fill(2, 1);
    workspace.equations[8].addTail(library(1));
    EXPECT_EQ(playlist.Delete(0), ListUpdate::None); // not confirmed
    // One answer for each of the next three calls that could ask; one left over does no harm.
    port.confirmAnswers = {true, true, true};
    EXPECT_EQ(playlist.Delete(std::nullopt), ListUpdate::None);
    EXPECT_EQ(playlist.Delete(2), ListUpdate::Playlist);
    EXPECT_EQ(Names(current()), (Texts{"a.wav", "a.wav"}));
    workspace.currentEquation = 7;
    workspace.equations[7].addTail(library(2));
    EXPECT_EQ(playlist.Empty(), ListUpdate::Playlist);
    EXPECT_EQ(port.texts(), Texts{"Empty playlist"});
    EXPECT_TRUE(workspace.equations[7].isEmpty());
    // Playlist 7 was the current one. The lists 0 and 8 still hold their entries, so emptying
    // reaches no further than the current playlist.
    EXPECT_EQ(workspace.equations[0].count(), 2);
    EXPECT_EQ(workspace.equations[8].count(), 1);
}

TEST_F(EditingTest, ChangeEntryInPlace)
{
    current().addTail(library(0));
    current().addTail(CSound::Silence(2000));
    // The entry's kind decides the question: a silence asks for a length, a sound opens the
    // picker. Only the matching queue is filled before each call.
    port.silenceAnswers.push_back(50);
    EXPECT_EQ(playlist.ChangeEntry(1), ListUpdate::PlaylistAndLibrary);
    port.pickAnswers.push_back(2);
    playlist.ChangeEntry(0);
    EXPECT_EQ(Names(current()), (Texts{"c.wav", "~50"}));
    // The entry being changed still counts: 3 for the sound and 2 for the silence.
    EXPECT_EQ(port.silenceUnits, std::vector<int>{5});
    EXPECT_EQ(playlist.ChangeEntry(std::nullopt), ListUpdate::None);
}

TEST_F(EditingTest, DeleteRemovesEveryUseAndTheCopy)
{
    // A copy, because the library entry is gone by the time b.path is checked below.
    const CSound b = library(1);
    // The uses of b.wav alternate with a.wav, so the removal has to go on after the first match
    // and leave the neighbours in place.
    for (int i = 0; i < 3; ++i) {
        workspace.equations[4].addTail(b);
        workspace.equations[4].addTail(library(0));
    }
    workspace.equations[200].addTail(CSound::Silence(10));
    workspace.equations[200].addTail(b);
    // One confirmation for each of the two deletions with a row; the call without a row gets none.
    port.confirmAnswers = {true, true};
    EXPECT_EQ(libraryCommands.Delete(1), ListUpdate::PlaylistAndLibrary);
    EXPECT_EQ(Names(workspace.equations[4]), (Texts{"a.wav", "a.wav", "a.wav"}));
    EXPECT_EQ(Names(workspace.equations[200]), Texts{"~10"});
    EXPECT_EQ(Names(workspace.soundLibrary), (Texts{"a.wav", "c.wav"}));
    EXPECT_FALSE(std::filesystem::exists(b.path));

    // A copy that is already gone is no failure; no row selected changes nothing.
    std::filesystem::remove(library(0).path);
    EXPECT_EQ(libraryCommands.Delete(0), ListUpdate::PlaylistAndLibrary);
    EXPECT_EQ(libraryCommands.Delete(std::nullopt), ListUpdate::None);
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(Names(workspace.soundLibrary), Texts{"c.wav"});
}

TEST_F(EditingTest, EmptyKeepsTheSoundsWhoseCopiesRemain)
{
    workspace.equations[3].addTail(library(0));
    workspace.equations[3].addTail(library(1));
    workspace.equations[3].addTail(CSound::Silence(10));
    // A folder full of files stands where b.wav's copy is: it cannot be removed, even by root.
    std::filesystem::remove(library(1).path);
    std::filesystem::create_directories(library(1).path + "/inside");

    port.confirmAnswers = {true, true};
    // The copies are removed in library order and the first failure ends the run: a.wav goes,
    // b.wav fails, and c.wav is kept with its file although that could have been removed. Hence
    // two kept sounds.
    EXPECT_EQ(libraryCommands.Empty(), ListUpdate::PlaylistAndLibrary);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Error);
    // The folder and the name, joined by the system's separator.
    const std::filesystem::path kept(library(0).path);
    EXPECT_NE(port.messages[0].text.find("Cannot delete \"" + (kept.parent_path() / kept.filename()).string() + "\""),
              std::string::npos);
    EXPECT_NE(port.messages[0].text.find("2 sounds were kept in the library."), std::string::npos);
    EXPECT_EQ(Names(workspace.soundLibrary), (Texts{"b.wav", "c.wav"}));
    // The playlist loses just the sound that left the library; the kept sound and the silence
    // stay.
    EXPECT_EQ(Names(workspace.equations[3]), (Texts{"b.wav", "~10"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "sound/a.wav"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sound/c.wav"));

    // With the obstacle gone b.wav has no file at all, which does not stop the second run; that
    // run uses the second confirmation.
    std::filesystem::remove_all(library(0).path);
    port.messages.clear();
    libraryCommands.Empty();
    EXPECT_EQ(port.texts(), Texts{"Empty sound library"});
    EXPECT_TRUE(workspace.soundLibrary.isEmpty());
    // A complete run clears the silence too, unlike the partial one above.
    EXPECT_TRUE(workspace.equations[3].isEmpty());
}

TEST(SilenceInput, RangesAndUnits)
{
    using U = SilenceUnit;
    struct Case
    {
        std::string text;
        U unit;
        int units;
        std::optional<int> duration;
        std::string message;
    };
    const std::string seconds = "Out of range! (1 - 10)", tens = "Out of range! (1 - 255)";
    // Both ranges are inclusive, and text that does not start with a number counts as out of
    // range, as does one too long for an integer. Leading spaces, a plus sign and trailing letters
    // are accepted: "  +7ms" in seconds gives 7000 ms. In units of ten milliseconds "25" gives 250
    // ms. At 255 units a valid length still passes; at 256 the playlist is full.
    for (const Case &c : {Case{"0", U::Seconds, 0, {}, seconds}, Case{"11", U::Seconds, 0, {}, seconds},
                          Case{"300", U::Seconds, 0, {}, seconds}, Case{"256", U::TenMilliseconds, 0, {}, tens},
                          Case{"x5", U::TenMilliseconds, 0, {}, tens}, Case{"", U::TenMilliseconds, 0, {}, tens},
                          Case{"-3", U::TenMilliseconds, 0, {}, tens},
                          Case{"99999999999999999999", U::TenMilliseconds, 0, {}, tens},
                          Case{"25", U::TenMilliseconds, 0, 250, ""}, Case{"  +7ms", U::Seconds, 0, 7000, ""},
                          Case{"10", U::Seconds, 255, 10000, ""}, Case{"1", U::TenMilliseconds, 256, {}, "Playlist full!"}}) {
        const SilenceInputResult result = EvaluateSilenceInput(c.text, c.unit, c.units);
        EXPECT_EQ(result.durationMs, c.duration) << c.text;
        EXPECT_EQ(result.message, c.message) << c.text;
    }
}

TEST(ListRows, LibraryAndPlaylistTexts)
{
    CSound sound = Sound("f", "hello.wav");
    sound.bitsPerSample = 16;
    sound.lengthMs = 1234;
    EXPECT_EQ(EnglishTexts(LibraryRowTexts(sound, 0)), (Texts{"001", "hello.wav", "16000 Hz", "16 Bit", "MONO", "1234 ms"}));
    sound.stereo = 1;
    // The shown number is the row plus one, padded to three digits: 0 gives 001 and 509 gives 510.
    EXPECT_EQ(LibraryRowTexts(sound, 509)[0], "510");
    EXPECT_EQ(LibraryRowTexts(sound, 509)[4], "STEREO");
    EXPECT_EQ(EnglishTexts(PlaylistRowTexts(sound, 2)), (Texts{"003", "SOUND", "hello.wav"}));
    // Whole seconds are shown in seconds and other lengths in milliseconds, so 2000 becomes "2 s"
    // but 2500 stays "2500 ms".
    for (auto [ms, text] : {std::pair{2000, "2 s"}, {2500, "2500 ms"}, {10, "10 ms"}, {10000, "10 s"}})
        EXPECT_EQ(EnglishTexts(PlaylistRowTexts(CSound::Silence(ms), 0)), (Texts{"001", "SILENCE", text}));
}

} // namespace
} // namespace vox
