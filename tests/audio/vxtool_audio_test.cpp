#include "common/programfolder.h"
#include "editor/project/projectfile.h"

#include "tests/audio/soundfixtures.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

int Vxtool(const std::vector<std::string> &arguments)
{
    return test::RunProgram((ProgramFolder() / "vxtool").string(), arguments);
}

TEST(VxtoolAudio, AddSavesWhatWasLoadedAndFailsOnARefusal)
{
    test::TemporaryFolder folder;
    for (const auto &[name, rate] : {std::pair{"a.wav", 22000}, {"b.wav", 44100}, {"c.wav", 8000}})
        test::WritePcmWav(folder / name, rate, {test::Tone(rate, 0.1, 440.0)});
    const std::string project = (folder / "demo.vxproj" / "demo.vxproj").string();
    ASSERT_EQ(Vxtool({"new", (folder / "demo.vxproj").string()}), 0);

    EXPECT_EQ(Vxtool({"add", project, (folder / "a.wav").string(), (folder / "b.wav").string(),
                      (folder / "c.wav").string()}),
              1);
    EXPECT_EQ(Vxtool({"add", project, (folder / "c.wav").string()}), 0);

    ProjectContent content;
    std::string error;
    ASSERT_TRUE(ProjectFile::Read(project, content, error)) << error;
    ASSERT_EQ(content.soundLibrary.count(), 2);
    EXPECT_EQ(content.soundLibrary.entryAt(0)->name, "a.wav");
    EXPECT_EQ(content.soundLibrary.entryAt(1)->name, "c.wav");
    EXPECT_EQ(content.soundLibrary.entryAt(1)->sampleRate, 8000);
    EXPECT_TRUE(std::filesystem::exists(folder / "demo.vxproj" / "demo.vxproj.sound" / "c.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "demo.vxproj" / "demo.vxproj.sound" / "b.wav"));
}

// Entry names of an equation in the saved project, a silence as "~MS".
std::vector<std::string> SavedPlaylist(const std::string &project, int equation, int *librarySize = nullptr)
{
    ProjectContent content;
    std::string error;
    EXPECT_TRUE(ProjectFile::Read(project, content, error)) << error;
    if (librarySize)
        *librarySize = content.soundLibrary.count();
    std::vector<std::string> names;
    for (const CSound &entry : content.equations[static_cast<std::size_t>(equation)])
        names.push_back(entry.isSound() ? entry.name : "~" + std::to_string(entry.lengthMs));
    return names;
}

TEST(VxtoolAudio, EditsPlaylistsAndTheLibrary)
{
    test::TemporaryFolder folder;
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(Vxtool({"new", (folder / "p.vxproj").string()}), 0);
    std::vector<std::string> add = {"add", project};
    for (const char *name : {"a.wav", "b.wav", "c.wav"}) {
        test::WritePcmWav(folder / name, 8000, {test::Tone(8000, 0.05, 440.0)});
        add.push_back((folder / name).string());
    }
    ASSERT_EQ(Vxtool(add), 0);
    using Names = std::vector<std::string>;

    ASSERT_EQ(Vxtool({"playlist", project, "4", "a.wav", "b.wav", "silence:200", "c.wav", "b.wav"}), 0);
    EXPECT_EQ(Vxtool({"playlist", project, "4", "--move", "1", "3"}), 0);
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"b.wav", "~200", "a.wav", "c.wav", "b.wav"}));
    EXPECT_EQ(Vxtool({"playlist", project, "4", "--delete", "2", "--replace", "1", "silence:2000", "--at", "2", "c.wav"}),
              0);
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"~2000", "c.wav", "a.wav", "c.wav", "b.wav"}));
    // A refusal saves nothing.
    for (const Names &refused : {Names{"--delete", "9"}, Names{"--replace", "x", "a.wav"}, Names{"--at", "1", "zz.wav"}}) {
        Names arguments = {"playlist", project, "4"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        EXPECT_EQ(Vxtool(arguments), 1) << refused[0];
    }
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"~2000", "c.wav", "a.wav", "c.wav", "b.wav"}));

    ASSERT_EQ(Vxtool({"playlist", project, "9", "c.wav", "silence:10"}), 0);
    EXPECT_EQ(Vxtool({"remove", project, "c.wav"}), 0);
    int librarySize = 0;
    EXPECT_EQ(SavedPlaylist(project, 4, &librarySize), (Names{"~2000", "a.wav", "b.wav"}));
    EXPECT_EQ(SavedPlaylist(project, 9), Names{"~10"});
    EXPECT_EQ(librarySize, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "p.vxproj" / "p.vxproj.sound" / "c.wav"));
    EXPECT_EQ(Vxtool({"remove", project, "nothere.wav"}), 1);

    EXPECT_EQ(Vxtool({"empty", project}), 0);
    EXPECT_EQ(SavedPlaylist(project, 4, &librarySize), Names{});
    EXPECT_EQ(librarySize, 0);
    EXPECT_TRUE(std::filesystem::is_empty(folder / "p.vxproj" / "p.vxproj.sound"));
}

TEST(VxtoolAudio, ProbeAndConvertAnswerWithTheirExitCode)
{
    test::TemporaryFolder folder;
    test::WritePcmWav(folder / "in.wav", 44100, {test::Tone(44100, 0.2, 440.0)});
    const std::string in = (folder / "in.wav").string();
    const std::string out = (folder / "out.wav").string();

    EXPECT_EQ(Vxtool({"probe", in}), 0); // readable, though the library would refuse it
    EXPECT_EQ(Vxtool({"probe", "--json", (folder / "missing.wav").string()}), 1);
    EXPECT_EQ(Vxtool({"convert", in, out, "--rate", "16000"}), 0);
    EXPECT_EQ(Vxtool({"probe", out}), 0);
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_EQ(Vxtool({"convert", (folder / "missing.mp3").string(), (folder / "x.wav").string(), "--rate", "8000"}), 1);
    EXPECT_NE(Vxtool({"convert", in, (folder / "y.wav").string(), "--rate", "44100"}), 0); // not a standard rate
    EXPECT_FALSE(std::filesystem::exists(folder / "x.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "y.wav"));
}

} // namespace
} // namespace vox
