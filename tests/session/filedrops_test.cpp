/*
 * Checks that files dropped on the playlist go through Load first, and that those it takes are
 * then appended to the current equation. The fixture sets up the workspace by hand, without a
 * session, and builds both commands afresh for each drop. The returned ListUpdate tells which
 * lists changed, and the port's messages tell why something was refused.
 */
#include "editor/session/filedrops.h"

#include "editor/audio/loadsoundscommand.h"
#include "editor/project/playlistcommands.h"
#include "tests/audio/soundfixtures.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

// Files dropped on the playlist: loaded with Load's checks, then appended as library drops.
class FileDropTest : public testing::Test
{
protected:
    FileDropTest()
    {
        std::filesystem::create_directories(folder / "sound");
        // Set directly because no project file is made here; the sound folder above has to exist
        // for the copies.
        workspace.projectOpen = true;
        workspace.soundFolderPath = (folder / "sound").string();
    }

    std::string wav(const std::string &name)
    {
        const std::filesystem::path path = folder / name;
        test::WritePcmWav(path, 8000, {test::Tone(8000, 0.05, 440)});
        return path.string();
    }

    ListUpdate drop(const std::vector<std::string> &paths)
    {
        LoadSoundsCommand load(workspace, port);
        PlaylistCommands playlist(workspace, port);
        return DropFilesOnPlaylist(load, playlist, paths);
    }

    std::vector<std::string> names(const CSoundList &list) const
    {
        std::vector<std::string> result;
        for (const CSound &entry : list)
            result.push_back(entry.isSound() ? entry.name : "silence");
        return result;
    }

    test::TemporaryFolder folder;
    Workspace workspace;
    test::ScriptedPort port;
};

TEST_F(FileDropTest, LoadedFilesJoinTheEndOfTheCurrentEquationUntilLoadStops)
{
    workspace.currentEquation = 7;
    workspace.currentPlaylist().addTail(CSound::Silence(100));
    // a.wav is taken, then b.WAV is refused and ends the load, so c.wav is not tried and there is
    // one message. What was loaded before the stop still joins the playlist, behind the silence.
    EXPECT_EQ(drop({wav("a.wav"), wav("b.WAV"), wav("c.wav")}), ListUpdate::PlaylistAndLibrary);
    EXPECT_EQ(names(workspace.soundLibrary), (std::vector<std::string>{"a.wav"}));
    EXPECT_EQ(names(workspace.equations[7]), (std::vector<std::string>{"silence", "a.wav"}));
    EXPECT_EQ(port.texts(), std::vector<std::string>{LoadSoundsCommand::kIncompatibleRate});

    // A file the library holds already is refused by Load and appends nothing.
    port.messages.clear();
    EXPECT_EQ(drop({wav("a.wav")}), ListUpdate::None);
    EXPECT_EQ(port.texts(), std::vector<std::string>{LoadSoundsCommand::kLoadedAlready});
    EXPECT_EQ(workspace.equations[7].count(), 2);
}

TEST_F(FileDropTest, AFullPlaylistRefusesOnceAndTheFilesStayInTheLibrary)
{
    for (int i = 0; i < 126; ++i) // 252 units: one sound more fits
        workspace.currentPlaylist().addTail(CSound::Silence(10));
    // Each entry takes 2 units, so a.wav brings 252 to 254 and the count from 126 to 127. b.wav no
    // longer fits, and c.wav brings no second message, though both stay loaded.
    EXPECT_EQ(drop({wav("a.wav"), wav("b.wav"), wav("c.wav")}), ListUpdate::PlaylistAndLibrary);
    EXPECT_EQ(names(workspace.soundLibrary), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    EXPECT_EQ(workspace.currentPlaylist().count(), 127);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Full, cannot Insert More!"});
}

} // namespace
} // namespace vox
