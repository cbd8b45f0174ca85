// Whole projects compiled with the real codec against the images they must give, byte for byte.
// Each folder of tests/data/compile holds a project, its sounds and expected.bin.gz; the folder
// is copied away first, so that the compile writes nothing into the source tree.
//
// VOX_UPDATE_GOLDEN=1 writes expected.bin.gz from the current compile instead of comparing: read
// the new image back with `vxtool inspect` before committing it.
#include "common/fileread.h"
#include "common/programfolder.h"
#include "editor/audio/tonecodecencoder.h"
#include "editor/image/compilecommand.h"
#include "editor/project/projectcommands.h"
#include "tests/image/compilefixture.h"
#include "tests/support/goldenbytes.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace vox::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const std::vector<std::string> kCases = {"one-line", "three-lines", "mp3-external", "matrix-3x8",
                                         "parallel-fallback", "extended", "key-mode"};

fs::path CasesFolder()
{
    return SourceDir() / "tests" / "data" / "compile";
}

Bytes ReadBytes(const fs::path &path)
{
    Bytes bytes;
    Text error;
    if (!ReadWholeFile(path, bytes, error))
        throw std::runtime_error(error.english());
    return bytes;
}

// A copy of one case folder with a program folder beside it: the real silence file and the
// cases' own code block, so that a module's code file put into build/bin changes nothing here.
// The workspace starts as the program does, and finds both files in its program folder.
class GoldenFolder
{
public:
    explicit GoldenFolder(const std::string &name) : m_name(name), m_workspace(m_folder / "program")
    {
        const fs::path program = m_folder / "program";
        fs::create_directories(program);
        fs::copy_file(ProgramFolder() / kSilenceFileName, program / kSilenceFileName);
        fs::copy_file(CasesFolder() / kCodeFileName, program / kCodeFileName);
        fs::copy(CasesFolder() / name, project(), fs::copy_options::recursive);
    }

    fs::path project() const { return m_folder / (m_name + ".vxproj"); }
    fs::path projectFile() const { return project() / (m_name + ".vxproj"); }

    // Opens the project and compiles it; the external code file, when the case has one, is the
    // one beside the project whatever path the project names.
    Bytes compile()
    {
        ProjectCommands commands(m_workspace, m_port);
        if (!commands.OpenProjectFile(projectFile().string()))
            throw std::runtime_error("cannot open " + projectFile().string());
        if (fs::exists(project() / "external.bin.gz")) {
            WriteFile(project() / "external.bin", Gunzip(project() / "external.bin.gz"));
            m_workspace.options.externalBinPath = (project() / "external.bin").string();
        }
        ToneCodecEncoder encoder(ProgramFolder());
        CompileSettings settings;
        settings.jobs = 2;
        const CompileResult result = CompileCommand(m_workspace, m_port, encoder).Compile(settings);
        EXPECT_EQ(result.outcome, CompileResult::Outcome::Complete) << testing::PrintToString(m_port.texts());
        return ReadBytes(result.imagePath);
    }

private:
    std::string m_name;
    TemporaryFolder m_folder;
    Workspace m_workspace;
    ScriptedPort m_port;
};

class GoldenCompile : public ::testing::TestWithParam<std::string>
{
};

TEST_P(GoldenCompile, GivesTheExpectedImage)
{
    GoldenFolder folder(GetParam());
    const Bytes image = folder.compile();
    const fs::path expectedFile = CasesFolder() / GetParam() / "expected.bin.gz";
    if (UpdatingGolden()) {
        Gzip(expectedFile, image);
        GTEST_SKIP() << "wrote " << expectedFile;
    }
    const Bytes expected = Gunzip(expectedFile);
    EXPECT_TRUE(image == expected) << GetParam() << ": " << FirstDifference(expected, image);
}

INSTANTIATE_TEST_SUITE_P(Cases, GoldenCompile, ::testing::ValuesIn(kCases),
                         [](const auto &info) { return CaseTestName(info.param); });

// A case folder that the list above leaves out would never be compared.
TEST(GoldenCompileCases, EveryFolderIsACase)
{
    EXPECT_EQ(FolderNames(CasesFolder()), std::set<std::string>(kCases.begin(), kCases.end()));
}

} // namespace
} // namespace vox::test
