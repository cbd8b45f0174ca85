#include "common/fileread.h"
#include "common/savefile.h"
#include "editor/project/projectcommands.h"
#include "editor/project/projectfile.h"
#include "editor/project/projectlocation.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

using test::ScriptedPort;

std::vector<std::uint8_t> fileBytes(const std::filesystem::path &path)
{
    std::vector<std::uint8_t> bytes;
    std::string error;
    ReadWholeFile(path, bytes, error);
    return bytes;
}

class ProjectCommandsTest : public ::testing::Test
{
protected:
    // Makes FOLDER/NAME.vxproj through New and answers its file path.
    std::string makeProject(const std::string &name)
    {
        port.saveAnswers.push_back((folder / (name + ".vxproj")).string());
        EXPECT_TRUE(commands.NewProject());
        return workspace.projectFilePath;
    }

    CSound librarySound(const std::string &name)
    {
        CSound sound;
        sound.kind = 1;
        sound.name = name;
        sound.path = workspace.soundFilePath(name);
        sound.sampleRate = 16000;
        return sound;
    }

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
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    EXPECT_FALSE(commands.NewProject()); // the dialog is cancelled
    ProjectContent saved;
    std::string error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.soundLibrary.count(), 1);
    EXPECT_EQ(workspace.projectFilePath, file);
}

TEST_F(ProjectCommandsTest, ANewProjectThatCannotBeWrittenLeavesThePreviousOneOpenAndWhole)
{
    const std::string file = makeProject("first");
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    std::string error;
    ASSERT_TRUE(SaveFile::writeWhole(folder / "plain-file", std::vector<std::uint8_t>{1}, error));
    port.saveAnswers.push_back((folder / "plain-file" / "x.vxproj").string());
    EXPECT_FALSE(commands.NewProject());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].icon, MessageIcon::Error);
    EXPECT_EQ(workspace.projectFilePath, file);
    EXPECT_EQ(workspace.soundLibrary.count(), 1);
    ASSERT_TRUE(commands.SaveProject());
    ProjectContent saved;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.soundLibrary.count(), 1);
}

TEST_F(ProjectCommandsTest, NewMakesMissingParentFolders)
{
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
    std::filesystem::rename(folder / "old.vxproj", folder / "moved");

    const std::string moved = (folder / "moved" / "old.vxproj").string();
    port.openAnswers.push_back(FileChoice::chosen({moved}));
    ASSERT_TRUE(commands.OpenProject());
    EXPECT_EQ(workspace.soundFolderPath, moved + ".sound");
    EXPECT_EQ(workspace.soundLibrary.entryAt(0)->path, moved + ".sound/a.wav");
    EXPECT_EQ(workspace.equations[4].entryAt(0)->path, moved + ".sound/a.wav");
    EXPECT_EQ(workspace.equations[4].entryAt(1)->path, moved + ".sound/");
    EXPECT_EQ(workspace.options.backgroundMusic, 1);
    EXPECT_EQ(workspace.windowCaption, "old.vxproj - RK4500 SpeechKit V1.0");

    ASSERT_TRUE(commands.Save());
    ProjectContent saved;
    std::string error;
    ASSERT_TRUE(ProjectFile::Read(moved, saved, error));
    EXPECT_EQ(saved.equations[4].entryAt(1)->path, moved + ".sound/");
}

TEST_F(ProjectCommandsTest, AFileThatFailsToLoadLeavesNoProjectOpenAndChangesNothing)
{
    const std::string good = makeProject("good");
    workspace.soundLibrary.addTail(librarySound("a.wav"));
    const std::string broken = (folder / "broken.vxproj").string();
    std::vector<std::uint8_t> bytes = ProjectFile::Serialize(ProjectFile::ContentOf(workspace));
    bytes.resize(bytes.size() - 10);
    std::string error;
    ASSERT_TRUE(SaveFile::writeWhole(broken, bytes, error));

    port.openAnswers.push_back(FileChoice::chosen({broken}));
    EXPECT_FALSE(commands.OpenProject());
    EXPECT_FALSE(workspace.projectOpen);
    EXPECT_TRUE(workspace.projectFilePath.empty());
    EXPECT_TRUE(workspace.soundLibrary.isEmpty());
    EXPECT_EQ(workspace.windowCaption, "RK4500 SpeechKit V1.0");
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find(broken), std::string::npos);

    EXPECT_TRUE(commands.SaveProject()); // nothing open: writes nothing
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
    workspace.equations[0].addTail(CSound::Silence(10));
    ASSERT_TRUE(commands.Save());
    EXPECT_EQ(fileBytes(copy).size(), 1144u);
    EXPECT_GT(fileBytes(file).size(), 1144u);
    EXPECT_EQ(workspace.projectFilePath, file);
}

TEST_F(ProjectCommandsTest, CloseSavesEmptiesAndSaysSoButKeepsTheRecords)
{
    const std::string file = makeProject("p");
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
    std::string error;
    ASSERT_TRUE(ProjectFile::Read(file, saved, error));
    EXPECT_EQ(saved.keys.keyFunction[0], 9);
}

TEST_F(ProjectCommandsTest, AProjectThatCannotBeSavedStaysOpen)
{
    makeProject("p");
    std::filesystem::remove_all(folder / "p.vxproj");
    EXPECT_FALSE(commands.CloseProject());
    EXPECT_TRUE(workspace.projectOpen);
    EXPECT_FALSE(commands.Exit());
    ASSERT_EQ(port.messages.size(), 2u);
    EXPECT_NE(port.messages[0].text.find("could not be written"), std::string::npos);
}

} // namespace
} // namespace vox
