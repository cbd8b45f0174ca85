#include "editor/project/projectfile.h"

#include "tests/soundtools/pcmfixture.h"
#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace vox {
namespace {

using ::testing::HasSubstr;

void WriteFile(const std::filesystem::path &path, const std::vector<std::uint8_t> &bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

CSound SavedSound(const std::string &project, int index)
{
    ProjectContent content;
    Text error;
    EXPECT_TRUE(ProjectFile::Read(project, content, error)) << error;
    return *content.soundLibrary.entryAt(index);
}

TEST(VxtoolSoundTools, InfoMeasuresTrimAndLevelRewriteTheCopiesAndSave)
{
    test::TemporaryFolder folder;
    const test::PcmFormat format{16, false, 1, 16000};
    WriteFile(folder / "a.wav", test::PcmWavBytes(format, test::TonePadded(format, 400, 1000, 200, 0.5, 1000.0)));
    WriteFile(folder / "b.wav", test::PcmWavBytes(format, test::TonePadded(format, 0, 1000, 0, 0.05, 1000.0)));
    const std::vector<std::uint8_t> userFile = test::ReadFileBytes(folder / "a.wav");
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(test::RunVxtool({"new", (folder / "p.vxproj").string()}).exitCode, 0);
    ASSERT_EQ(test::RunVxtool({"add", project, (folder / "a.wav").string(), (folder / "b.wav").string()}).exitCode, 0);

    const test::ProgramOutcome info = test::RunVxtool({"info", project, "--json"});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    const nlohmann::json figures = nlohmann::json::parse(info.out)["soundFigures"];
    EXPECT_EQ(figures["sounds"][0]["name"], "a.wav");
    EXPECT_NEAR(figures["sounds"][0]["leadingSilenceMs"].get<double>(), 400, 1);
    EXPECT_NEAR(figures["sounds"][0]["trailingSilenceMs"].get<double>(), 200, 1);
    EXPECT_NEAR(figures["sounds"][0]["peakDbfs"].get<double>(), -6.02, 0.1);
    // (400 + 200 − 2 × 10) ms at 16000 Hz, 42 bytes per 65 samples.
    EXPECT_NEAR(figures["trimSavesBytes"].get<double>(), 16000 * 0.58 / 65 * 42, 2);
    EXPECT_THAT(test::RunVxtool({"info", project}).out, HasSubstr("would save 5996 bytes of flash"));

    EXPECT_EQ(test::RunVxtool({"trim", project, "--all", "--pad", "20"}).exitCode, 0);
    EXPECT_EQ(SavedSound(project, 0).lengthMs, 1040);
    EXPECT_EQ(SavedSound(project, 1).lengthMs, 1000);
    EXPECT_EQ(test::ReadFileBytes(folder / "a.wav"), userFile); // the user's own file is never touched

    const test::ProgramOutcome level = test::RunVxtool({"level", project, "b.wav", "--target", "-20"});
    EXPECT_EQ(level.exitCode, 0) << level.err;
    EXPECT_THAT(level.out, HasSubstr("-> -20.0 LUFS"));

    const test::ProgramOutcome unknown = test::RunVxtool({"level", project, "c.wav"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_THAT(unknown.err, HasSubstr("\"c.wav\" is not a sound of the library"));
    EXPECT_EQ(test::RunVxtool({"trim", project}).exitCode, 1); // neither names nor --all
}

} // namespace
} // namespace vox
