/*
 * Runs the vxtool command-line program as a separate process and judges it from outside, by its
 * exit code, its printed text and the files it leaves. Vxtool answers just the exit code, while
 * RunVxtool and RunCaptured also give the output. Saved projects are read back with
 * ProjectFile::Read, so the checks see what reached the disk. Each test has its own temporary
 * folder, and inside a test the commands build on each other: a project must be made with "new"
 * before "add", "playlist" or "remove" can change it.
 */
#include "common/programfolder.h"
#include "editor/project/projectfile.h"

#include "tests/audio/soundfixtures.h"
#include "tests/support/programrun.h"
#include "tests/support/specialfiles.h"
#include "tests/support/testpaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <tuple>

namespace vox {
namespace {

using ::testing::AnyOf;
using ::testing::HasSubstr;

// Uses the vxtool in ProgramFolder(), not one found on PATH. A crash comes back as -1 and so fails
// a check for 0, 1 or 2.
int Vxtool(const std::vector<std::string> &arguments)
{
    return test::RunProgram((ProgramFolder() / "vxtool").string(), arguments);
}

TEST(VxtoolAudio, AddSavesWhatWasLoadedAndFailsOnARefusal)
{
    test::TemporaryFolder folder;
    // 44100 is not a standard rate, so b.wav is the one refused. It stands between two good files
    // to show that those after a refusal are still loaded.
    for (const auto &[name, rate] : {std::pair{"a.wav", 22000}, {"b.wav", 44100}, {"c.wav", 8000}})
        test::WritePcmWav(folder / name, rate, {test::Tone(rate, 0.1, 440.0)});
    const std::string project = (folder / "demo.vxproj" / "demo.vxproj").string();
    ASSERT_EQ(Vxtool({"new", (folder / "demo.vxproj").string()}), 0);

    EXPECT_EQ(Vxtool({"add", project, (folder / "a.wav").string(), (folder / "b.wav").string(),
                      (folder / "c.wav").string()}),
              1);
    // Adding c.wav a second time succeeds, yet the library still counts 2 entries below.
    EXPECT_EQ(Vxtool({"add", project, (folder / "c.wav").string()}), 0);

    ProjectContent content;
    Text error;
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
    Text error;
    // EXPECT, because ASSERT returns without a value and compiles only in void functions.
    EXPECT_TRUE(ProjectFile::Read(project, content, error)) << error;
    if (librarySize)
        *librarySize = content.soundLibrary.count();
    std::vector<std::string> names;
    // The equation is used as an index without a check, so callers must pass one the project has.
    for (const CSound &entry : content.equations[static_cast<std::size_t>(equation)])
        names.push_back(entry.isSound() ? entry.name : "~" + std::to_string(entry.lengthMs));
    return names;
}

// A new project p.vxproj in `folder` whose library holds short tones under `names`; answers the
// project file.
std::string ProjectWithSounds(const test::TemporaryFolder &folder, const std::vector<std::string> &names)
{
    // "new" takes the project folder, while the other commands take the file of the same name
    // inside it.
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    EXPECT_EQ(Vxtool({"new", (folder / "p.vxproj").string()}), 0);
    std::vector<std::string> add = {"add", project};
    for (const std::string &name : names) {
        test::WritePcmWav(folder / name, 8000, {test::Tone(8000, 0.05, 440.0)});
        add.push_back((folder / name).string());
    }
    // One "add" loads all the sounds, and the library rows follow the order of names, which the
    // test of odd names relies on.
    EXPECT_EQ(Vxtool(add), 0);
    return project;
}

TEST(VxtoolAudio, EditsPlaylistsAndTheLibrary)
{
    test::TemporaryFolder folder;
    const std::string project = ProjectWithSounds(folder, {"a.wav", "b.wav", "c.wav"});
    using Names = std::vector<std::string>;

    ASSERT_EQ(Vxtool({"playlist", project, "4", "a.wav", "b.wav", "silence:200", "c.wav", "b.wav"}), 0);
    // Positions count from 1: a.wav leaves position 1 and ends up at position 3, after b.wav and
    // the silence.
    EXPECT_EQ(Vxtool({"playlist", project, "4", "--move", "1", "3"}), 0);
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"b.wav", "~200", "a.wav", "c.wav", "b.wav"}));
    // The edits work one after another, each on the result of the one before. Deleting 2 drops
    // ~200 and leaves b, a, c, b; replacing 1 gives ~2000, a, c, b; inserting at 2 gives ~2000, c,
    // a, c, b.
    EXPECT_EQ(Vxtool({"playlist", project, "4", "--delete", "2", "--replace", "1", "silence:2000", "--at", "2", "c.wav"}),
              0);
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"~2000", "c.wav", "a.wav", "c.wav", "b.wav"}));
    // A refusal saves nothing.
    for (const Names &refused : {Names{"--delete", "9"}, Names{"--replace", "x", "a.wav"}, Names{"--at", "1", "zz.wav"}}) {
        // The three refusals are a position past the five entries, a position that is no number
        // and a sound the library does not hold.
        Names arguments = {"playlist", project, "4"};
        arguments.insert(arguments.end(), refused.begin(), refused.end());
        EXPECT_EQ(Vxtool(arguments), 1) << refused[0];
    }
    EXPECT_EQ(SavedPlaylist(project, 4), (Names{"~2000", "c.wav", "a.wav", "c.wav", "b.wav"}));

    // A second equation with c.wav shows that removing a sound takes it out of every playlist that
    // uses it. Equation 4 loses it twice, and equation 9 keeps just its silence.
    ASSERT_EQ(Vxtool({"playlist", project, "9", "c.wav", "silence:10"}), 0);
    EXPECT_EQ(Vxtool({"remove", project, "c.wav"}), 0);
    int librarySize = 0;
    EXPECT_EQ(SavedPlaylist(project, 4, &librarySize), (Names{"~2000", "a.wav", "b.wav"}));
    EXPECT_EQ(SavedPlaylist(project, 9), Names{"~10"});
    EXPECT_EQ(librarySize, 2);
    EXPECT_FALSE(std::filesystem::exists(folder / "p.vxproj" / "p.vxproj.sound" / "c.wav"));
    EXPECT_EQ(Vxtool({"remove", project, "nothere.wav"}), 1);

    EXPECT_EQ(Vxtool({"empty", project}), 0);
    // Here the silence goes as well, while "remove" left it in place.
    EXPECT_EQ(SavedPlaylist(project, 4, &librarySize), Names{});
    EXPECT_EQ(librarySize, 0);
    // is_empty throws for a path that does not exist, so this also requires the sound folder
    // itself to stay.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "p.vxproj" / "p.vxproj.sound"));
}

// A name with a line break or bytes that are not UTF-8 keeps info's rows one line each, and a
// sound whose name cannot be typed is removed by its library row.
TEST(VxtoolAudio, OddNamesPrintEscapedAndGoByTheirRow)
{
    test::TemporaryFolder folder;
    const std::string project = ProjectWithSounds(folder, {"two\nlines.wav", "caf\xE9.wav", "plain.wav"});

    const test::ProgramOutcome info = test::RunVxtool({"info", project});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // The line break at the front pins that each row starts a line of its own. The name must
    // appear with a backslash and an n, not with a real break.
    EXPECT_THAT(info.out, HasSubstr("\n  001  two\\nlines.wav  8000 Hz"));
    EXPECT_THAT(info.out, HasSubstr("\n  002  caf\\xE9.wav  8000 Hz"));

    const test::ProgramOutcome noRow = test::RunVxtool({"remove", project, "--number", "4"});
    EXPECT_EQ(noRow.exitCode, 1);
    EXPECT_THAT(noRow.err, HasSubstr("the library has no row 4 (it has 3)"));
    // Both numbers mean the rows as they were before the command. If row 1 were removed and the
    // rest renumbered first, row 2 would be plain.wav, and the wrong sound would go.
    EXPECT_EQ(Vxtool({"remove", project, "--number", "1", "--number", "2"}), 0);
    ProjectContent content;
    Text error;
    ASSERT_TRUE(ProjectFile::Read(project, content, error)) << error;
    ASSERT_EQ(content.soundLibrary.count(), 1);
    EXPECT_EQ(content.soundLibrary.entryAt(0)->name, "plain.wav");
    EXPECT_EQ(test::NamesIn(folder / "p.vxproj" / "p.vxproj.sound"), std::vector<std::string>{"plain.wav"});
}

// A wrong command line is exit code 2 and does nothing; a refusal is 1; --help says so.
TEST(VxtoolAudio, AWrongCommandLineIsExitCode2)
{
    test::TemporaryFolder folder;
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(Vxtool({"new", (folder / "p.vxproj").string()}), 0);
    // Kept to prove at the end that none of the wrong command lines touched the project file.
    const auto before = test::ReadFileBytes(project);
    using Words = std::vector<std::string>;
    // These cover a missing or unknown command, missing arguments, an unknown option, values out
    // of range and a project that does not exist. Row 0 is wrong in any library and gives 2,
    // whereas row 4 of a library with three gives 1 in the test above.
    for (const Words &wrong : {Words{}, Words{"frobnicate"}, Words{"info"}, Words{"info", project, "--colour"},
                               Words{"key", project, "25", "--function", "1"}, Words{"compile", project, "--flash", "3M"},
                               Words{"remove", project}, Words{"remove", project, "--number", "0"},
                               Words{"options", (folder / "missing.vxproj").string(), "--dac", "1"}}) {
        const test::ProgramOutcome run = test::RunVxtool(wrong);
        EXPECT_EQ(run.exitCode, 2) << ::testing::PrintToString(wrong) << run.err;
    }
    EXPECT_EQ(test::ReadFileBytes(project), before);
    // The command line is well formed here, and only the library's content makes it fail, hence 1
    // and not 2.
    EXPECT_EQ(Vxtool({"remove", project, "nothere.wav"}), 1);
    const test::ProgramOutcome help = test::RunVxtool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_THAT(help.out, HasSubstr("exit code 1"));
    EXPECT_THAT(help.out, HasSubstr("gives exit code 2"));
    EXPECT_EQ(Vxtool({"--version"}), 0);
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
    // A conversion that fails, through its input or its rate, must leave no output file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.wav"));
    EXPECT_FALSE(std::filesystem::exists(folder / "y.wav"));
}

// Resampling rounds to 16 bits without random dither: the same inputs give the same bytes on
// every run, through each command that resamples.
TEST(VxtoolAudio, ConvertEncodeAndPackGiveTheSameBytesEveryRun)
{
    test::TemporaryFolder folder;
    const auto noise = test::Noise(44100, 0.3);
    // Both channels hold 44100 x 0.3 = 13230 samples, as WritePcmWav needs them equally long. The
    // rate differs from every target below, so each command has to resample.
    test::WritePcmWav(folder / "in.wav", 44100, {noise, test::Tone(44100, 0.3, 523.0)});
    const std::string in = (folder / "in.wav").string();
    // A failed ASSERT in here leaves just the lambda, so the remaining commands are still tried.
    const auto runTwice = [&](const std::string &what, const std::vector<std::string> &arguments,
                              const std::filesystem::path &output) {
        std::vector<std::vector<std::uint8_t>> runs;
        for (int run = 0; run < 2; ++run) {
            ASSERT_EQ(Vxtool(arguments), 0) << what;
            runs.push_back(test::ReadFileBytes(output));
            // Removed after each run, so the second one has to write the file anew and cannot be
            // compared with a leftover.
            std::filesystem::remove(output);
        }
        // Two empty files would also be equal, so equality alone would prove nothing.
        EXPECT_FALSE(runs[0].empty()) << what;
        EXPECT_TRUE(runs[0] == runs[1]) << what << " gave other bytes the second time";
    };
    const std::filesystem::path converted = folder / "out.wav";
    runTwice("convert", {"convert", in, converted.string(), "--rate", "8000"}, converted);
    // "encode" is given no output name; it writes beside its input and appends .rbf.
    runTwice("encode", {"encode", in, "--format", "apm", "--rate", "12000"}, folder / "in.wav.rbf");
    const std::filesystem::path packed = folder / "pack.bin";
    runTwice("pack", {"pack", "--audio", in, "--format", "mdm", "--rate", "6000", "-o", packed.string()}, packed);
}

// Every command that reads a file the user names opens regular files only: a pipe, a folder or a
// device is refused at once for what it is, where reading it would wait or read for ever.
TEST(VxtoolAudio, EveryReaderRefusesAPipeAFolderOrADeviceAtOnce)
{
    test::TemporaryFolder folder;
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(Vxtool({"new", (folder / "p.vxproj").string()}), 0);
    // Nobody writes to this pipe, so a plain open for reading would block until the time limit
    // below.
    ASSERT_EQ(::mkfifo((folder / "pipe.wav").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "folder.wav");
    // /dev/zero never ends, and reaching it through a link shows that the target counts, not the
    // link.
    std::filesystem::create_symlink("/dev/zero", folder / "device.wav");
    const std::string decoded = (folder / "decoded.wav").string();

    using Words = std::vector<std::string>;
    // Each command builds its own argument list, because the file's place differs: "add" wants the
    // project before it and "decode" an output after it.
    const std::vector<std::pair<const char *, std::function<Words(const std::string &)>>> readers = {
        {"probe", [](const std::string &file) { return Words{"probe", file}; }},
        {"add", [&](const std::string &file) { return Words{"add", project, file}; }},
        {"encode", [](const std::string &file) { return Words{"encode", file}; }},
        {"decode", [&](const std::string &file) { return Words{"decode", file, decoded}; }},
        {"inspect", [](const std::string &file) { return Words{"inspect", file}; }},
        {"info", [](const std::string &file) { return Words{"info", file}; }},
    };
    const std::pair<const char *, const char *> kinds[] = {
        {"pipe.wav", "it is a pipe"}, {"folder.wav", "it is a folder"}, {"device.wav", "it is a device"}};
    for (const auto &[command, arguments] : readers) {
        for (const auto &[name, says] : kinds) {
            SCOPED_TRACE(std::string(command) + " " + name);
            const test::ProgramOutcome run = test::RunVxtool(arguments((folder / name).string()), std::chrono::seconds(20));
            EXPECT_FALSE(run.timedOut);
            // The code is not pinned to 1, since a refusal may come from the command-line parser
            // instead of the command.
            EXPECT_NE(run.exitCode, 0);
            // The command-line parser checks that a project file exists and names a folder itself.
            EXPECT_THAT(run.err, AnyOf(HasSubstr(says), HasSubstr("is actually a directory")));
        }
    }
    // "decode" was the one reader given an output, and no refused input may have created it.
    EXPECT_FALSE(std::filesystem::exists(decoded));
}

// Every command that writes a file the user names, or the compile's image: a device, a FIFO, a
// socket or a folder in the output's place is refused for what it is (exit code 1) and stays as
// it was, where a rename would have put a file in its place (as root even over /dev/full).
TEST(VxtoolAudio, EveryWriterRefusesWhatIsNoFileAndLeavesItAlone)
{
    // The setup gives every writer valid input, so that the output is the only thing left to
    // refuse.
    test::TemporaryFolder folder;
    test::WritePcmWav(folder / "in.wav", 8000, {test::Tone(8000, 0.2, 440.0)});
    const std::string in = (folder / "in.wav").string();
    const std::filesystem::path projectFolder = folder / "p.vxproj";
    const std::string project = (projectFolder / "p.vxproj").string();
    ASSERT_EQ(Vxtool({"new", projectFolder.string()}), 0);
    ASSERT_EQ(Vxtool({"add", project, in}), 0);
    ASSERT_EQ(Vxtool({"playlist", project, "0", "in.wav"}), 0);
    ASSERT_EQ(Vxtool({"compile", project}), 0);
    const std::string image = (folder / "image.bin").string();
    // "play" reads this copy, because the compiled image itself is an output that the loop below
    // replaces with special files.
    std::filesystem::copy_file(project + ".bin", image);
    // Leaves in.wav.rbf, which "decode" reads below.
    ASSERT_EQ(Vxtool({"encode", in}), 0);
    // "encode" gets a second copy of the sound, so the special files in its output's place do not
    // destroy the in.wav.rbf that "decode" needs.
    std::filesystem::copy_file(in, folder / "encode.wav");
    const std::string chip = (folder / "chip.bin").string();
    std::ofstream(chip) << std::string(4096, '\xff');

    const std::filesystem::path out = folder / "out";
    using Words = std::vector<std::string>;
    // Each row holds the name for the trace, the path where the special file is put and the
    // arguments. "encode" and "compile" are not told an output, so their rows name the path they
    // derive from the input.
    const std::vector<std::tuple<const char *, std::filesystem::path, Words>> writers = {
        {"convert", out, {"convert", in, out.string(), "--rate", "8000"}},
        {"decode", out, {"decode", in + ".rbf", out.string()}},
        {"play", out, {"play", image, "--equation", "0", "-o", out.string()}},
        {"pack", out, {"pack", "--audio", in, "-o", out.string()}},
        {"flash read", out, {"flash", "read", out.string()}},
        {"encode", folder / "encode.wav.rbf", {"encode", (folder / "encode.wav").string()}},
        {"compile", project + ".bin", {"compile", project}},
    };
    for (const test::SpecialFile kind :
         {test::SpecialFile::Device, test::SpecialFile::Fifo, test::SpecialFile::Socket, test::SpecialFile::Folder}) {
        for (const auto &[command, output, arguments] : writers) {
            SCOPED_TRACE(std::string(command) + " onto a " + test::NameOf(kind));
            // The name must be free first: the setup has already left a real image where "compile"
            // writes.
            std::filesystem::remove(output);
            if (const std::string why = test::MakeSpecialFile(output, kind); !why.empty()) {
                std::cout << "[ SKIPPED ] " << why << "\n";
                // Leaves the inner loop only: this kind cannot be made here, so its other writers
                // are passed over, while the next kind is still tried. GTEST_SKIP would end the
                // whole test.
                break;
            }
            // env sets the variable for the child alone and leaves the test's own environment as
            // it was. It is set for every writer, though "flash read" is the one that reads a
            // chip.
            Words words = {"env", "RK4500_PROGRAMMER=sim:" + chip, (ProgramFolder() / "vxtool").string()};
            words.insert(words.end(), arguments.begin(), arguments.end());
            const test::ProgramOutcome run = test::RunCaptured(words, std::chrono::seconds(30));
            EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
            EXPECT_THAT(run.err, HasSubstr(output.string() + " is a " + test::NameOf(kind) + ", not a file"));
            // The message alone is not enough: the special file must still be there and not have
            // been swapped for a regular one.
            EXPECT_TRUE(test::IsStillSpecial(output, kind));
            std::filesystem::remove(output);
        }
    }
}

// JSON must be UTF-8: a file name in another encoding is printed with U+FFFD in place of each
// invalid byte, never refused.
TEST(VxtoolAudio, JsonReplacesNameBytesThatAreNotUtf8)
{
    test::TemporaryFolder folder;
    // In UTF-8 the byte E9 must be followed by two continuation bytes, and here a dot follows. The
    // byte FF in the sound's name occurs nowhere in UTF-8.
    const std::filesystem::path projectFolder = folder / "caf\xE9.vxproj";
    const std::string project = (projectFolder / "caf\xE9.vxproj").string();
    const std::filesystem::path sound = folder / "b\xFF.wav";
    test::WritePcmWav(sound, 8000, {test::Tone(8000, 0.05, 440.0)});
    ASSERT_EQ(Vxtool({"new", projectFolder.string()}), 0);
    ASSERT_EQ(Vxtool({"add", project, sound.string()}), 0);

    // These three bytes are U+FFFD encoded in UTF-8.
    const std::string replacement = "\xEF\xBF\xBD";
    const test::ProgramOutcome info = test::RunVxtool({"info", "--json", project});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // Both the project's name and the sound's carry a bad byte, so one path checks two
    // replacements.
    EXPECT_THAT(info.out, HasSubstr("caf" + replacement + ".vxproj.sound/b" + replacement + ".wav"));
    const test::ProgramOutcome probe = test::RunVxtool({"probe", "--json", sound.string()});
    EXPECT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("b" + replacement + ".wav"));
    EXPECT_THAT(probe.out, HasSubstr("\"accepted\": true"));
}

// probe's verdict is the library's: a WAV file the encoder cannot read is refused naming why, even
// when its properties can be read.
TEST(VxtoolAudio, ProbeRefusesAWavFileTheEncoderCannotRead)
{
    test::TemporaryFolder folder;
    const std::filesystem::path sound = folder / "long.wav";
    test::WritePcmWav(sound, 8000, {test::Tone(8000, 0.05, 440.0)});
    std::vector<std::uint8_t> bytes = test::ReadFileBytes(sound);
    // The header takes 44 bytes, and its last four are the data size with the lowest byte first.
    // The tone has 400 samples, or 800 bytes (0x320), so setting the top byte claims 0x7F000320,
    // over two thousand million.
    bytes[43] = 0x7F; // a data chunk far longer than the file
    // The stream is a temporary that closes at the end of this statement, so the whole file is on
    // disk before "probe" opens it.
    std::ofstream(sound, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                 static_cast<std::streamsize>(bytes.size()));
    const test::ProgramOutcome probe = test::RunVxtool({"probe", "--json", sound.string()});
    // The exit code says that the file could be probed; the verdict stands in "accepted".
    EXPECT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_THAT(probe.out, HasSubstr("\"accepted\": false"));
    EXPECT_THAT(probe.out, HasSubstr("the encoder cannot read " + sound.string() + ": the file is cut short"));
}

// A project cannot be made on a read-only disk, and the message says that, not that a file is
// missing.
TEST(VxtoolAudio, NewOnAReadOnlyDiskNamesTheReason)
{
    if (const std::string why = test::PrivateMountsUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    test::TemporaryFolder folder;
    // A folder can be remounted read-only only if it is a mount point, so it is first bound onto
    // itself. The paths go in as $1 and $2, which spares them any quoting. The && chain stops if a
    // mount fails, and exec makes the exit code that of vxtool.
    const test::ProgramOutcome run =
        test::RunInPrivateMounts("mount --bind \"$1\" \"$1\" && mount -o remount,bind,ro \"$1\" && exec \"$2\" new \"$1/p.vxproj\"",
                                 {folder.path().string(), (ProgramFolder() / "vxtool").string()});
    EXPECT_EQ(run.exitCode, 1);
    // The second line is the system's own text for the error, which is what tells a read-only disk
    // from a missing file.
    EXPECT_THAT(run.err, HasSubstr("The project folder could not be made: " + (folder / "p.vxproj").string() +
                                   "\nRead-only file system"));
}

} // namespace
} // namespace vox
