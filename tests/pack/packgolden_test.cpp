// Packed images made by `vxtool pack` from fixed sounds and pictures against the images they must
// give, byte for byte: the resampling, both speech formats, the picture conversion and the layout.
// Each folder of tests/data/pack holds the inputs, arguments.txt (the words given to vxtool pack,
// one a line; a word naming a file of the folder stands for that file) and expected.bin.gz.
//
// VOX_UPDATE_GOLDEN=1 writes expected.bin.gz from the current output instead of comparing: read
// the new image back with `vxtool inspect` before committing it.
#include "tests/pack/packfixtures.h"
#include "tests/support/goldenbytes.h"
#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;
using vox::test::TemporaryFolder;

const std::vector<std::string> kCases = {"apm-sounds", "apm-pictures", "mdm-sounds", "mdm-pictures"};

fs::path CasesFolder()
{
    return vox::test::SourceDir() / "tests" / "data" / "pack";
}

// The case's arguments, its files named by their copies in `folder`.
std::vector<std::string> PackArguments(const fs::path &folder)
{
    std::vector<std::string> arguments{"pack"};
    std::ifstream list(folder / "arguments.txt");
    for (std::string word; std::getline(list, word);) {
        if (!word.empty())
            arguments.push_back(fs::is_regular_file(folder / word) ? (folder / word).string() : word);
    }
    return arguments;
}

class GoldenPack : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GoldenPack, GivesTheExpectedImage)
{
    TemporaryFolder scratch;
    const fs::path inputs = scratch / "inputs";
    fs::copy(CasesFolder() / GetParam(), inputs);
    std::vector<std::string> arguments = PackArguments(inputs);
    const fs::path packed = scratch / "pack.bin";
    arguments.insert(arguments.end(), {"-o", packed.string()});

    const vox::test::ProgramOutcome run = vox::test::RunVxtool(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    const std::vector<std::uint8_t> image = qb::test::FileBytes(packed);
    const fs::path expectedFile = CasesFolder() / GetParam() / "expected.bin.gz";
    if (vox::test::UpdatingGolden()) {
        vox::test::Gzip(expectedFile, image);
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    const std::vector<std::uint8_t> expected = vox::test::Gunzip(expectedFile);
    EXPECT_TRUE(image == expected) << GetParam() << ": " << vox::test::FirstDifference(expected, image);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenPack, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return vox::test::CaseTestName(info.param); });

// A case folder that the list above leaves out would never be compared.
TEST(GoldenPackCases, EveryFolderIsACase)
{
    EXPECT_EQ(vox::test::FolderNames(CasesFolder()), std::set<std::string>(kCases.begin(), kCases.end()));
}

} // namespace
