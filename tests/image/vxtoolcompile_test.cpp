// vxtool compile when things go wrong around it: a program folder nobody can write, a stop
// signal, a file-size limit, a full disk, a sound that is not a regular file.
#include "common/programfolder.h"
#include "common/wavwriter.h"
#include "tests/support/programrun.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace vox {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// A tone of `seconds` at 22000 Hz.
void WriteSound(const fs::path &path, double seconds)
{
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * 22000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(8000 * std::sin(0.05 * double(i) + 0.001 * double(i % 997)));
    Text error;
    ASSERT_TRUE(WavWriter::Write(path, 22000, samples, error)) << error;
}

std::string Vxtool()
{
    return (ProgramFolder() / "vxtool").string();
}

// A project made with vxtool, with an image of an earlier compile beside it.
class VxtoolCompile : public ::testing::Test
{
protected:
    void makeProject(int sounds, double seconds)
    {
        ASSERT_EQ(test::RunVxtool({"new", projectFolder().string()}).exitCode, 0);
        std::vector<std::string> add = {"add", project()};
        for (int i = 0; i < sounds; ++i) {
            add.push_back((folder / ("s" + std::to_string(i) + ".wav")).string());
            WriteSound(add.back(), seconds);
        }
        const test::ProgramOutcome added = test::RunVxtool(add);
        ASSERT_EQ(added.exitCode, 0) << added.err;
        soundNames = test::NamesIn(soundFolder());
        Text error;
        ASSERT_TRUE(WavWriter::Write(image(), 8000, previousSamples, error)) << error;
        previousImage = test::ReadFileBytes(image());
    }

    fs::path projectFolder() const { return folder / "p.vxproj"; }
    std::string project() const { return (projectFolder() / "p.vxproj").string(); }
    fs::path soundFolder() const { return projectFolder() / "p.vxproj.sound"; }
    fs::path image() const { return project() + ".bin"; }

    // A compile sent `signal` as soon as the copy of the silence file appears in its own folder
    // among the temporary files (in runFolders()): the sounds are being encoded then.
    test::ProgramOutcome compileStoppedBy(int signal)
    {
        fs::create_directories(runFolders());
        ::setenv("TMPDIR", runFolders().c_str(), 1);
        const test::ProgramOutcome run =
            test::RunCaptured({Vxtool(), "compile", project(), "--jobs", "1"}, std::chrono::seconds(60),
                              [&](pid_t child) {
                                  const auto names = test::NamesIn(runFolders());
                                  if (std::none_of(names.begin(), names.end(), [&](const std::string &name) {
                                          return fs::exists(runFolders() / name / "silence10ms.wav");
                                      }))
                                      return true;
                                  ::kill(child, signal);
                                  return false;
                              });
        ::unsetenv("TMPDIR");
        return run;
    }
    fs::path runFolders() const { return folder / "tmp"; }

    // Nothing but the project file, its lock file, the previous image and the sounds remains.
    void expectOnlyTheProjectAndThePreviousImage()
    {
        EXPECT_THAT(test::NamesIn(projectFolder()),
                    ElementsAre("p.vxproj", "p.vxproj.bin", "p.vxproj.lock", "p.vxproj.sound"));
        EXPECT_EQ(test::NamesIn(soundFolder()), soundNames);
        EXPECT_EQ(test::ReadFileBytes(image()), previousImage);
    }

    test::TemporaryFolder folder;
    std::vector<std::string> soundNames;
    std::vector<std::int16_t> previousSamples = std::vector<std::int16_t>(100, 7);
    std::vector<std::uint8_t> previousImage;
};

// An installed program folder is read-only for its users, and so may be their home folder.
TEST_F(VxtoolCompile, CompilesFromAProgramFolderNobodyCanWrite)
{
    if (const std::string why = test::PrivateMountsUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    makeProject(2, 0.5);
    const std::vector<std::string> programFiles = test::NamesIn(ProgramFolder());
    const test::ProgramOutcome run = test::RunInPrivateMounts(
        "mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && HOME=\"$1\" XDG_CACHE_HOME= "
        "exec \"$1/vxtool\" compile \"$2\"",
        {ProgramFolder().string(), project()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(fs::file_size(image()), 262144u);
    EXPECT_EQ(test::NamesIn(ProgramFolder()), programFiles);
}

// Ctrl-C or a kill while the sounds are encoded: the encoded files and the run's folder go, the
// previous image stays, and the program ends by the signal as its caller expects.
TEST_F(VxtoolCompile, AStopSignalRemovesWhatTheCompileWrote)
{
    makeProject(30, 8.0); // long enough to be stopped part-way
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        const test::ProgramOutcome run = compileStoppedBy(signal);
        EXPECT_EQ(run.signal, signal) << run.err;
        expectOnlyTheProjectAndThePreviousImage();
        EXPECT_TRUE(test::NamesIn(runFolders()).empty());
    }
}

// A compile killed outright cannot clean up: what it wrote in the sound folder (an encoded file
// when the codec writes files, a temporary file) stays until the next run that works there
// removes it.
TEST_F(VxtoolCompile, TheNextRunRemovesWhatAKilledCompileLeft)
{
    makeProject(30, 8.0); // long enough to be killed part-way
    const test::ProgramOutcome run = compileStoppedBy(SIGKILL);
    ASSERT_EQ(run.signal, SIGKILL);
    std::ofstream(soundFolder() / ("s0.wav.saving-" + std::to_string(test::FinishedProcessId()))) << "x";
    std::ofstream(soundFolder() / "s1.wav.rbf") << "x";

    const test::ProgramOutcome next = test::RunVxtool({"remove", project(), "s0.wav"});
    EXPECT_EQ(next.exitCode, 0) << next.err;
    soundNames.erase(soundNames.begin());
    expectOnlyTheProjectAndThePreviousImage();
}

// A file-size limit (ulimit -f) makes the image's write fail: a message and exit code 1, not
// death by SIGXFSZ.
TEST_F(VxtoolCompile, AFileSizeLimitIsAWriteError)
{
    makeProject(2, 0.5);
    const test::ProgramOutcome run =
        test::RunCaptured({"sh", "-c", "ulimit -f 64 && exec \"$0\" compile \"$1\"", Vxtool(), project()});
    EXPECT_EQ(run.signal, 0);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.err, HasSubstr("File too large. No image was written."));
    expectOnlyTheProjectAndThePreviousImage();
}

// A sound of the sound folder that is a pipe or a folder stops the compile at once, naming it.
TEST_F(VxtoolCompile, ASoundThatIsNotARegularFileStopsTheCompileAtOnce)
{
    makeProject(2, 0.5);
    const fs::path sound = soundFolder() / "s1.wav";
    for (const char *kind : {"pipe", "folder"}) {
        SCOPED_TRACE(kind);
        fs::remove_all(sound);
        if (std::string(kind) == "pipe")
            ASSERT_EQ(::mkfifo(sound.c_str(), 0600), 0);
        else
            fs::create_directory(sound);
        const test::ProgramOutcome run = test::RunVxtool({"compile", project()}, std::chrono::seconds(20));
        EXPECT_FALSE(run.timedOut);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_THAT(run.err, HasSubstr("Cannot encode \"" + sound.string() + "\": Cannot read " + sound.string() +
                                       ": it is a " + kind));
        EXPECT_THAT(run.err, HasSubstr("No image was written."));
        expectOnlyTheProjectAndThePreviousImage();
    }
}

// On a full disk every step names the disk as the reason: the copy of a sound being added, the
// image being written. The previous image stays and nothing is left behind.
TEST_F(VxtoolCompile, AFullDiskIsNamedAsTheReason)
{
    if (const std::string why = test::PrivateMountsUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    WriteSound(folder / "a.wav", 1.0);
    WriteSound(folder / "b.wav", 1.0);
    fs::create_directory(folder / "disk");
    // The sound folder on a small disk of its own, filled up before each step.
    const test::ProgramOutcome run = test::RunInPrivateMounts(
        "mount -t tmpfs -o size=1m tmpfs \"$1\" && cd \"$1\" && \"$2\" new p.vxproj >/dev/null && "
        "mount -t tmpfs -o size=64k tmpfs p.vxproj/p.vxproj.sound && "
        "\"$2\" add p.vxproj/p.vxproj \"$3\" >/dev/null && printf previous > p.vxproj/p.vxproj.bin && "
        "(head -c 100000 /dev/zero > p.vxproj/p.vxproj.sound/fill 2>/dev/null; \"$2\" add p.vxproj/p.vxproj \"$4\"; "
        "echo \"add $?\") && "
        "(head -c 100000 /dev/zero > p.vxproj/p.vxproj.sound/fill2 2>/dev/null; head -c 2000000 /dev/zero > fill3 "
        "2>/dev/null; \"$2\" compile p.vxproj/p.vxproj; echo \"compile $?\") && "
        "rm p.vxproj/p.vxproj.sound/fill* fill3 && cat p.vxproj/p.vxproj.bin && echo && ls -A p.vxproj p.vxproj/p.vxproj.sound",
        {(folder / "disk").string(), Vxtool(), (folder / "a.wav").string(), (folder / "b.wav").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_THAT(run.err, HasSubstr("Cannot copy " + (folder / "b.wav").string() + " to p.vxproj/p.vxproj.sound/b.wav: "
                                   "No space left on device"));
    EXPECT_THAT(run.err, HasSubstr("Cannot write the image \"p.vxproj/p.vxproj.bin\": No space left on device. "
                                   "No image was written."));
    EXPECT_THAT(run.err, Not(HasSubstr("Input/output error")));
    EXPECT_EQ(run.out, "add 1\ncompile 1\nprevious\np.vxproj:\np.vxproj\np.vxproj.bin\np.vxproj.lock\np.vxproj.sound\n\n"
                       "p.vxproj/p.vxproj.sound:\na.wav\n");
}

} // namespace
} // namespace vox
