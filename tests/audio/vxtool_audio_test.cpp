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
