/*
 * Drives ProjectCommands through creating, opening, saving and closing projects on a real file
 * system, including damaged files, other programs writing the same project and read-only mounts.
 * The commands act on a Workspace and get the user's choices from a ScriptedPort, whose answers
 * must be queued before the call; a missing answer counts as Cancel. After a command the tests
 * compare the workspace in memory with the project file read back from disk, since the two may
 * rightly differ. A second set of workspace, port and commands on the same file plays the other
 * program, and a ProjectLock held by the test plays another writer.
 */
#include "common/fileread.h"
#include "common/savefile.h"
#include "editor/project/projectcommands.h"
#include "editor/project/projectfile.h"
#include "editor/project/projectlocation.h"
#include "tests/support/readonlymount.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace vox {
namespace {

using test::ScriptedPort;

// The read's result is not passed on; callers notice a failure by the size or the bytes they
// compare.
std::vector<std::uint8_t> fileBytes(const std::filesystem::path &path)
{
    std::vector<std::uint8_t> bytes;
    Text error;
    ReadWholeFile(path, bytes, error);
    return bytes;
}

class ProjectCommandsTest : public ::testing::Test
{
protected:
    // Makes FOLDER/NAME.vxproj through New and answers its file path.
    std::string makeProject(const std::string &name)
    {
        // The chosen path becomes a folder, and the project file inside it has the same name. The
        // answer therefore comes from the workspace and not from the path queued here.
        port.saveAnswers.push_back((folder / (name + ".vxproj")).string());
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(commands.NewProject());
        return workspace.projectFilePath;
    }

    // The path comes from the workspace's present sound folder, so a project has to be open first.
    // No sound file is written; these tests look at the entries alone.
    CSound librarySound(const std::string &name)
    {
        CSound sound;
        sound.kind = 1;
        sound.name = name;
        sound.path = workspace.soundFilePath(name);
        sound.sampleRate = 16000;
        return sound;
    }

    // The commands come last because they are handed the workspace and the port, which must be
    // built before them.
    test::TemporaryFolder folder;
    ScriptedPort port;
    Workspace workspace{"/opt/vox"};
    ProjectCommands commands{workspace, port};
};

TEST_F(ProjectCommandsTest, NewMakesTheProjectFolderAndOpensIt)
{
    const std::string file = makeProject("demo");
    EXPECT_EQ(file, (folder / "demo.vxproj" / "demo.vxproj").string());
    EXPECT_EQ(workspace.soundFolderPath, file + ".sound");
    EXPECT_TRUE(std::filesystem::is_directory(workspace.soundFolderPath));
    // 1144 bytes is the size of a project with empty lists. Later tests use it as the baseline to
    // tell an untouched file from one that gained an entry.
    EXPECT_EQ(fileBytes(file).size(), 1144u);
    EXPECT_EQ(workspace.windowCaption, "demo.vxproj - RK4500 SpeechKit V1.0");
    EXPECT_TRUE(workspace.projectOpen);
    EXPECT_TRUE(workspace.editingEnabled);
    EXPECT_EQ(workspace.options.controlMode, 6);
    EXPECT_EQ(workspace.options.pullHighResistor, 1);
    EXPECT_EQ(workspace.options.soundOutput, 0);
    EXPECT_EQ(port.saveFilters, std::vector<std::string>{"Project Files(*.vxproj)|*.vxproj||"});
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(ProjectCommandsTest, NewSavesTheOpenProjectFirstEvenWhenCancelled)
{
    const std::string file = makeProject("first");
    // This sound exists in memory only, so finding it in the file below proves that New saved
    // before it showed its dialog.
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    EXPECT_FALSE(commands.NewProject()); // the dialog is cancelled
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.soundLibrary.count(), 1);
    EXPECT_EQ(workspace.projectFilePath, file);
}

TEST_F(ProjectCommandsTest, ANewProjectThatCannotBeWrittenLeavesThePreviousOneOpenAndWhole)
{
    const std::string file = makeProject("first");
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    Text error;
    // A plain file stands where a parent folder is needed, so making the project folder fails
    // whatever the user's permissions.
    ASSERT_TRUE(SaveFile::writeWhole(folder / "plain-file", std::vector<std::uint8_t>{1}, error));
    port.saveAnswers.push_back((folder / "plain-file" / "x.vxproj").string());
    EXPECT_FALSE(commands.NewProject());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(workspace.projectFilePath, file);
    EXPECT_EQ(workspace.soundLibrary.count(), 1);
    // Saving still reaches the first project's file, so the failed New left the path as well as
    // the content in place.
    ASSERT_TRUE(commands.SaveProject());
    ProjectContent saved;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.soundLibrary.count(), 1);
}

TEST_F(ProjectCommandsTest, NewMakesMissingParentFolders)
{
    // The folder "t" does not exist yet; New has to make it together with the project folder and
    // the sound folder.
    port.saveAnswers.push_back((folder / "t" / "demo.vxproj").string());
    ASSERT_TRUE(commands.NewProject());
    EXPECT_EQ(fileBytes(folder / "t" / "demo.vxproj" / "demo.vxproj").size(), 1144u);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "t" / "demo.vxproj" / "demo.vxproj.sound"));
}

TEST_F(ProjectCommandsTest, OpenRebasesEveryPathIntoTheMovedFolder)
{
    const std::string file = makeProject("old");
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    workspace.equations[4].addTail(librarySound("a.wav"));
    workspace.equations[4].addTail(CSound::Silence(100));
    workspace.options.backgroundMusic = 1;
    ASSERT_TRUE(commands.CloseProject());
    // Only the folder is renamed. The file inside keeps its name, and the paths stored in it still
    // point into the old folder.
    std::filesystem::rename(folder / "old.vxproj", folder / "moved");

    const std::string moved = (folder / "moved" / "old.vxproj").string();
    port.openAnswers.push_back(FileChoice::chosen({moved}));
    ASSERT_TRUE(commands.OpenProject());
    EXPECT_EQ(workspace.soundFolderPath, moved + ".sound");
    // Loading replaces the folder part of the stored paths with the sound folder next to the
    // opened file, in the library and the playlists alike. The silence has its path rebased too,
    // which leaves the folder with a closing slash.
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->path, moved + ".sound/a.wav");
    EXPECT_EQ(workspace.equations[4].entryAt(0)->path, moved + ".sound/a.wav");
    EXPECT_EQ(workspace.equations[4].entryAt(1)->path, moved + ".sound/");
    EXPECT_EQ(workspace.options.backgroundMusic, 1);
    EXPECT_EQ(workspace.windowCaption, "old.vxproj - RK4500 SpeechKit V1.0");

    // Saving after the move writes the new paths, so the file no longer refers to the old folder.
    ASSERT_TRUE(commands.Save());
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(moved, saved, error));
    EXPECT_EQ(saved.equations[4].entryAt(1)->path, moved + ".sound/");
}

TEST_F(ProjectCommandsTest, AFileThatFailsToLoadLeavesNoProjectOpenAndChangesNothing)
{
    const std::string good = makeProject("good");
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    const std::string broken = (folder / "broken.vxproj").string();
    std::vector<std::uint8_t> bytes = ProjectFile::Serialize(ProjectFile::ContentOf(workspace));
    // Ten bytes are cut from a valid project, so the file starts correctly and ends too early.
    bytes.resize(bytes.size() - 10);
    Text error;
    ASSERT_TRUE(SaveFile::writeWhole(broken, bytes, error));

    port.openAnswers.push_back(FileChoice::chosen({broken}));
    // The open project is saved and closed before the new file is read. When that read fails,
    // nothing is open any more, and neither part of the broken file nor the old library stays in
    // the workspace.
    EXPECT_FALSE(commands.OpenProject());
    EXPECT_FALSE(workspace.projectOpen);
    EXPECT_TRUE(workspace.projectFilePath.empty());
    EXPECT_TRUE(workspace.soundLibrary.isEmpty());
    EXPECT_EQ(workspace.windowCaption, "RK4500 SpeechKit V1.0");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find(broken), std::string::npos);

    EXPECT_TRUE(commands.SaveProject()); // nothing open: writes nothing
    // The broken file is left as it was, so a save after the failed load does not overwrite it.
    EXPECT_EQ(fileBytes(broken), bytes);
    ProjectContent saved;
    ASSERT_TRUE(ProjectFile::Read(good, saved, error)); // saved before the open was tried
    EXPECT_EQ(saved.soundLibrary.count(), 1);
}

TEST_F(ProjectCommandsTest, OpenTakesTheProjectFolderForTheFileInside)
{
    const std::string file = makeProject("demo");
    const std::string projectFolder = (folder / "demo.vxproj").string();
    ASSERT_TRUE(commands.CloseProject());
    port.openAnswers.push_back(FileChoice::chosen({projectFolder}));
    ASSERT_TRUE(commands.OpenProject());
    EXPECT_EQ(workspace.projectFilePath, file);

    std::filesystem::create_directories(folder / "other.vxproj");
    // A folder is exchanged for the file inside it that bears the same name, with or without a
    // closing slash. Where there is no such file, or the path does not exist, the chosen path
    // comes back unchanged.
    const struct
    {
        std::string chosen, meant;
    } cases[] = {
        {file, file},
        {projectFolder, file},
        {projectFolder + "/", file},
        {(folder / "other.vxproj").string(), (folder / "other.vxproj").string()}, // no file inside
        {folder.path().string(), folder.path().string()},
        {(folder / "missing.vxproj").string(), (folder / "missing.vxproj").string()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ProjectFileOf(c.chosen), c.meant) << c.chosen;
}

TEST_F(ProjectCommandsTest, SaveAsWritesACopyAndLaterSavesGoToTheProjectFile)
{
    const std::string file = makeProject("main");
    const std::string copy = (folder / "copy.vxproj").string();
    port.saveAnswers.push_back(copy);
    ASSERT_TRUE(commands.SaveAsProject());
    EXPECT_EQ(fileBytes(copy).size(), 1144u);
    // The added silence makes the next save larger than 1144 bytes. The sizes then tell the files
    // apart: the copy keeps its size and the project file grows, so Save As does not switch the
    // open project to the copy.
    workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(fileBytes(copy).size(), 1144u);
    EXPECT_GT(fileBytes(file).size(), 1144u);
    EXPECT_EQ(workspace.projectFilePath, file);
}

TEST_F(ProjectCommandsTest, CloseSavesEmptiesAndSaysSoButKeepsTheRecords)
{
    const std::string file = makeProject("p");
    // The key record is changed to see two things: that closing writes it to the file, and that it
    // stays in memory although the lists are emptied.
    workspace.keys.keyFunction[0] = 9;
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    ASSERT_TRUE(commands.CloseProject());
    EXPECT_FALSE(workspace.projectOpen);
    EXPECT_TRUE(workspace.soundLibrary.isEmpty());
    EXPECT_EQ(workspace.keys.keyFunction[0], 9);
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].caption, "RK4500 SpeechKit V1.0");
    EXPECT_EQ(port.messages[0].text, "Close Project");
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.keys.keyFunction[0], 9);
}

// Close and Exit ask instead of holding the project open for good: Cancel stays, "Close without
// saving" leaves.
TEST_F(ProjectCommandsTest, AProjectThatCannotBeSavedStaysOpenUnlessTheUserClosesWithoutSaving)
{
    makeProject("p");
    // With its folder gone the project file cannot be written, so leaving the project has to ask.
    std::filesystem::remove_all(folder / "p.vxproj");
    EXPECT_FALSE(commands.CloseProject()); // unanswered: Cancel
    EXPECT_TRUE(workspace.projectOpen);
    EXPECT_FALSE(commands.Exit());
    // The answer is the index of the chosen action, and "Close without saving" is the first and
    // sole one.
    port.actionAnswers.push_back(0);
    EXPECT_TRUE(commands.Exit());
    // One question for each attempt: the cancelled close, the cancelled exit and the exit that
    // went through.
    ASSERT_EQ(port.questions.size(), 3u);
    for (const auto &question : port.questions) {
        // rfind with position 0 looks at the start of the text alone, so this checks a prefix; the
        // system's reason in between may vary.
        EXPECT_EQ(question.text.rfind("The project file could not be written: ", 0), 0u);
        EXPECT_NE(question.text.find("\n\nClose without saving?"), std::string::npos);
        EXPECT_EQ(question.actions, std::vector<std::string>{"Close without saving"});
    }
    EXPECT_TRUE(port.messages.empty());

    port.actionAnswers.push_back(0);
    EXPECT_TRUE(commands.CloseProject());
    EXPECT_FALSE(workspace.projectOpen);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Close Project"});
}

TEST_F(ProjectCommandsTest, OwnChangesAreWhatDiffersFromTheFile)
{
    makeProject("p");
    EXPECT_FALSE(commands.HasOwnChanges());
    // The original value is kept so that the change can be undone exactly. A flag set on the first
    // edit would still report changes after that; comparing with the file does not.
    const int function = workspace.keys.keyFunction[0];
    workspace.keys.keyFunction[0] = function + 1;
    EXPECT_TRUE(commands.HasOwnChanges());
    workspace.keys.keyFunction[0] = function; // undone: nothing of its own any more
    EXPECT_FALSE(commands.HasOwnChanges());
    workspace.equations[3].addTail(CSound::Silence(10));
    EXPECT_TRUE(commands.HasOwnChanges());
    // Saving moves the baseline: the added silence is now in the file and no longer counts as a
    // change.
    ASSERT_TRUE(commands.Save());
    EXPECT_FALSE(commands.HasOwnChanges());
    workspace.currentEquation = 7; // the selectors are not part of the file
    EXPECT_FALSE(commands.HasOwnChanges());
}

// Another program with the same project open: vxtool's own workspace and commands.
struct OtherProgram
{
    // The file is the one thing shared with the fixture. Port, workspace and commands are
    // separate, so its edits reach the test's workspace through the disk alone.
    explicit OtherProgram(const std::string &file) { EXPECT_TRUE(commands.OpenProjectFile(file)); }

    ScriptedPort port;
    Workspace workspace{"/opt/vox"};
    ProjectCommands commands{workspace, port};
};

// Key 1's function is 5 by the other program and 9 here; the answer decides which one the file
// and the workspace keep.
TEST_F(ProjectCommandsTest, ASaveAfterAnotherProgramsChangeAsksAndDoesAsAnswered)
{
    struct Case
    {
        std::optional<int> answer;
        bool saved;
        int inFile, inWorkspace;
    };
    // The answer is the index into Overwrite and Reload. Overwrite (0) puts 9 in the file, Reload
    // (1) takes 5 into the workspace, and both count as a successful save. No answer is Cancel:
    // the save fails, the file keeps 5 and the workspace 9.
    const Case cases[] = {{0, true, 9, 9}, {1, true, 5, 5}, {std::nullopt, false, 5, 9}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answer ? *c.answer : -1);
        // The names come out as p1, p2 and p0, so no case meets the files of another.
        const std::string file = makeProject("p" + std::to_string(c.answer.value_or(-1) + 1));
        // The other program opens the project before either side changes it, so both start from
        // the same content and its save is news to this window.
        OtherProgram other(file);
        other.workspace.keys.keyFunction[0] = 5;
        ASSERT_TRUE(other.commands.SaveProject());
        workspace.keys.keyFunction[0] = 9;
        // Each case counts its own question, so those of the case before must go.
        port.questions.clear();
        port.actionAnswers.push_back(c.answer);

        EXPECT_EQ(commands.SaveProject(), c.saved);
        ASSERT_EQ(port.questions.size(), 1u);
        EXPECT_EQ(port.questions[0].text, "The project file was changed by another program. Overwrite it with this "
                                          "window's project, or reload it from disk?");
        EXPECT_EQ(port.questions[0].actions, (std::vector<std::string>{"Overwrite", "Reload"}));
        ProjectContent saved;
        Text error;
        ASSERT_TRUE(ProjectFile::Read(file, saved, error)) << error;
        EXPECT_EQ(saved.keys.keyFunction[0], c.inFile);
        EXPECT_EQ(workspace.keys.keyFunction[0], c.inWorkspace);
    }
}

TEST_F(ProjectCommandsTest, WithoutChangesOfItsOwnAnotherProgramsChangeIsTakenQuietly)
{
    const std::string file = makeProject("p");
    workspace.currentEquation = 4;
    // A first check with nothing changed: the project's own creation must not pass for a foreign
    // change.
    EXPECT_EQ(commands.ReloadIfChangedOnDisk(), ProjectCommands::DiskCheck::Unchanged);
    {
        OtherProgram other(file);
        other.workspace.equations[4].addTail(CSound::Silence(100));
        ASSERT_TRUE(other.commands.SaveProject());
    }
    // There are no changes here that could be lost, so the file is loaded without a question.
    EXPECT_EQ(commands.ReloadIfChangedOnDisk(), ProjectCommands::DiskCheck::Reloaded);
    EXPECT_EQ(workspace.equations[4].count(), 1);
    // The selected playlist is not in the file, so the reload has to keep it and not fall back to
    // a default.
    EXPECT_EQ(workspace.currentEquation, 4);
    // The reload makes the file's new state the known one; otherwise the same change would be
    // reported again.
    EXPECT_EQ(commands.ReloadIfChangedOnDisk(), ProjectCommands::DiskCheck::Unchanged);

    // A change here and one there: the watcher leaves both for the save to ask about.
    const int function = workspace.keys.keyFunction[0];
    workspace.keys.keyFunction[0] = function + 1;
    {
        OtherProgram other(file);
        other.workspace.equations[5].addTail(CSound::Silence(100));
        ASSERT_TRUE(other.commands.SaveProject());
    }
    // Both sides have changed, so a reload would lose the key function. The check says so and
    // leaves the workspace alone, as the empty playlist 5 shows.
    EXPECT_EQ(commands.ReloadIfChangedOnDisk(), ProjectCommands::DiskCheck::KeptOwnChanges);
    EXPECT_EQ(workspace.equations[5].count(), 0);

    // Undone here, the other program's change is what a save keeps, without a question.
    workspace.keys.keyFunction[0] = function;
    ASSERT_FALSE(commands.HasOwnChanges());
    // Closing saves, but this workspace lacks the silence in playlist 5. As it has no changes of
    // its own, the save must not write its older content over the other program's.
    ASSERT_TRUE(commands.CloseProject());
    EXPECT_TRUE(port.questions.empty());
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error)) << error;
    EXPECT_EQ(saved.equations[5].count(), 1);
}

TEST_F(ProjectCommandsTest, ASaveWaitsForAnotherWriterAndGivesUpNamingIt)
{
    const std::string file = makeProject("p");
    // The lock is held by a second object in this same process, and it still keeps the commands
    // from saving.
    ProjectLock writer(file);
    ASSERT_TRUE(writer.lock(LockMode::Exclusive));
    workspace.keys.keyFunction[0] = 9;
    // A short wait lets the refused save return soon; the lock is not released during it.
    commands.setLockWait(std::chrono::milliseconds(50));
    EXPECT_FALSE(commands.SaveProject());
    ASSERT_EQ(port.messages.size(), 1u);
    // The holder named in the message is the test program itself, hence its own name and process
    // number.
    EXPECT_EQ(port.messages[0].text, "The project " + file + " is in use by " + program_invocation_short_name
                                         + " (process " + std::to_string(::getpid())
                                         + "). Try again when it has finished.");

    // A holder that lets go within the wait is waited for.
    commands.setLockWait(std::chrono::seconds(10));
    std::thread release([&writer] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        writer.unlock();
    });
    EXPECT_TRUE(commands.SaveProject());
    // The thread uses the lock by reference, so it has to end before the lock goes out of scope.
    release.join();
    ProjectContent saved;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error)) << error;
    EXPECT_EQ(saved.keys.keyFunction[0], 9);
}

// As root a file's permissions prove nothing: the project lies on a read-only bind mount.
TEST_F(ProjectCommandsTest, AProjectThatCannotBeWrittenOpensReadOnlyAndLeavingItWritesNothing)
{
    const std::string file = makeProject("p");
    // The content has to be written before the mount turns the folder read-only; closing saves it,
    // and the bytes read afterwards are the reference for the end of the test.
    workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_TRUE(commands.CloseProject());
    const std::vector<std::uint8_t> before = fileBytes(file);
    test::ReadOnlyMount readOnly(folder / "p.vxproj");
    // Where the mount cannot be made, its reason is given and the test is skipped, as a writable
    // folder would show nothing.
    if (!readOnly.unavailable().empty())
        GTEST_SKIP() << readOnly.unavailable();
    // Closing above has left its "Close Project" message, which would spoil the check for silence
    // below.
    port.messages.clear();

    ASSERT_TRUE(commands.OpenProjectFile(file));
    EXPECT_TRUE(workspace.readOnly);
    EXPECT_EQ(workspace.windowCaption, "p.vxproj (read-only) - RK4500 SpeechKit V1.0");
    // With nothing changed there is nothing to write, so Save and Exit succeed without a message
    // or a question even though the file cannot be written.
    EXPECT_TRUE(commands.Save());
    EXPECT_TRUE(commands.Exit());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_TRUE(port.questions.empty());

    // A change made all the same cannot be written; leaving offers to close without it.
    workspace.keys.keyFunction[0] = 9;
    port.actionAnswers.push_back(0);
    EXPECT_TRUE(commands.Exit());
    ASSERT_EQ(port.questions.size(), 1u);
    // The question carries the system's own reason, which shows that the write failed because of
    // the mount.
    EXPECT_NE(port.questions[0].text.find("Read-only file system"), std::string::npos);
    // Leaving without saving drops the 9; the file is byte for byte what it was before the mount.
    EXPECT_EQ(fileBytes(file), before);
}

} // namespace
} // namespace vox
