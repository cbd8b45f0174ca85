/*
 * Runs the real vxtool program on projects in temporary folders and checks its exit code, its
 * text, the project it saved and the sound copies it rewrote. The usual path is to write WAV
 * files, create a project with "new", load them with "add", then run "info", "trim" or "level".
 * Each run is a process of its own, so a later step sees just what an earlier one left on disk.
 * Helpers build WAV files with unusual headers, and one of two hours that is handled under a
 * memory limit.
 */
#include "common/programfolder.h"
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
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before a program is started on it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// Overwrites four bytes in place, lowest first: 64000 (0xFA00) becomes 00 FA 00 00. The vector
// must already reach to at + 3, and bits above the 32nd are dropped.
void SetLittleEndian32(std::vector<std::uint8_t> &bytes, std::size_t at, std::uint64_t value)
{
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Reads the project back from disk, so a change that the program made but did not save shows up
// here. The index must be one the library holds, as the entry is dereferenced.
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
    // Taken before any command runs, to prove after the trim that the source file still has the
    // same bytes.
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
    // With 20 ms kept at each end, 380 ms go from the front and 180 ms from the back: 1600 - 560 =
    // 1040. The estimate above reckons with 10 ms at each end instead.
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

// One second of tone at 16000 Hz, mono, in an extensible format: 24 valid bits in 32-bit containers.
std::vector<std::uint8_t> ExtensibleSound()
{
    const test::PcmFormat format{24, false, 1, 16000};
    const std::vector<std::uint8_t> plain = test::PcmWavBytes(format, test::TonePadded(format, 100, 800, 100, 0.5));
    std::vector<std::uint8_t> file(plain.begin(), plain.begin() + 16); // up to the format chunk's name
    file.insert(file.end(), {40, 0, 0, 0, 0xFE, 0xFF, 1, 0, 0x80, 0x3E, 0, 0, 0, 0xFA, 0, 0, 4, 0, 32, 0, 22, 0, 24, 0, 4, 0, 0, 0,
                             1, 0, 0, 0, 0, 0, 0x10, 0, 0x80, 0, 0, 0xAA, 0, 0x38, 0x9B, 0x71});
    file.insert(file.end(), {'d', 'a', 't', 'a', 0, 0, 0, 0});
    // The size field is the last thing in the file at this point, so it has to be set before the
    // samples are appended. One second takes 16000 containers of 4 bytes.
    SetLittleEndian32(file, file.size() - 4, 16000 * 4);
    // The plain file's samples start after its 44-byte header, 3 bytes each. The zero goes in
    // front because the bytes are little-endian: the 24 valid bits then fill the upper end of the
    // container and the level stays the same.
    for (std::size_t at = 44; at < 44 + 16000 * 3; at += 3)
        file.insert(file.end(), {0, plain[at], plain[at + 1], plain[at + 2]});
    // The RIFF size leaves out the first 8 bytes of the file, and is right only once everything
    // has been appended.
    SetLittleEndian32(file, 4, file.size() - 8);
    return file;
}

// The same tone in 16 bits with the data size left at 0, as a streaming writer leaves it.
std::vector<std::uint8_t> OpenSizedSound()
{
    const test::PcmFormat format{16, false, 1, 16000};
    std::vector<std::uint8_t> file = test::PcmWavBytes(format, test::TonePadded(format, 100, 800, 100, 0.5));
    // Without that chunk the samples run to the end of the file, so the 32000 bytes after the
    // header still tell the length of 1000 ms expected below.
    file.resize(file.size() - 26); // the LIST chunk after the data
    SetLittleEndian32(file, 40, 0);
    return file;
}

TEST(VxtoolSoundTools, LooseWavFilesAreReadAsTheyHoldAndASoundLeftAsItIsIsSaidWhy)
{
    test::TemporaryFolder folder;
    const test::PcmFormat format{16, false, 1, 16000};
    WriteFile(folder / "ext.wav", ExtensibleSound());
    WriteFile(folder / "open.wav", OpenSizedSound());
    WriteFile(folder / "silent.wav", test::PcmWavBytes(format, std::vector<double>(16000, 0.0)));
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(test::RunVxtool({"new", (folder / "p.vxproj").string()}).exitCode, 0);
    const test::ProgramOutcome added = test::RunVxtool(
        {"add", project, (folder / "ext.wav").string(), (folder / "open.wav").string(), (folder / "silent.wav").string()});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    // The bits shown are those of the container, not the 24 valid ones.
    EXPECT_THAT(added.out, HasSubstr("Loaded ext.wav: 16000 Hz, 32 Bit, MONO, 1000 ms"));
    EXPECT_THAT(added.out, HasSubstr("Loaded open.wav: 16000 Hz, 16 Bit, MONO, 1000 ms"));

    const test::ProgramOutcome trim = test::RunVxtool({"trim", project, "--all"});
    EXPECT_EQ(trim.exitCode, 0) << trim.err;
    // Without --pad, 10 ms stay at each end: 90 ms go from each 100 ms of silence, and 1000 - 180
    // = 820.
    EXPECT_THAT(trim.out, HasSubstr("ext.wav: 1000 ms -> 820 ms"));
    EXPECT_THAT(trim.out, HasSubstr("open.wav: 1000 ms -> 820 ms"));
    EXPECT_THAT(trim.out, HasSubstr("silent.wav: silent throughout, left as it is"));
    EXPECT_EQ(SavedSound(project, 0).lengthMs, 820);

    ASSERT_EQ(test::RunVxtool({"level", project, "--all"}).exitCode, 0);
    const std::filesystem::path copy = folder / "p.vxproj" / "p.vxproj.sound" / "ext.wav";
    // The first levelling has brought the copy to the target. Its file time is kept here, since a
    // second run that wrote the same bytes again could not be told from the contents.
    const auto levelled = std::filesystem::last_write_time(copy);
    const test::ProgramOutcome again = test::RunVxtool({"level", project, "ext.wav"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "ext.wav: already within 0.1 LU of -16.0 LUFS, left as it is\n");
    EXPECT_EQ(std::filesystem::last_write_time(copy), levelled) << "not rewritten";
}

// vxtool under a 64 MiB limit of its address space, program and libraries included.
test::ProgramOutcome RunVxtoolIn64MiB(const std::vector<std::string> &arguments)
{
    // The limit is given in KiB: 65536 of them are 64 MiB. It is inherited through exec, which
    // replaces the shell, so the exit code or signal seen is that of vxtool itself. The program's
    // path arrives as $0 and the arguments as "$@", quoted so that paths with spaces stay whole.
    std::vector<std::string> words = {"sh", "-c", "ulimit -v 65536 && exec \"$0\" \"$@\"",
                                      (ProgramFolder() / "vxtool").string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return test::RunCaptured(words, std::chrono::minutes(3));
}

// Two hours of 32-bit float at 4000 Hz (110 MiB), silent but for a second of tone after the
// first second and before the last; sparse, so that it takes no time to make.
void WriteTwoHourSound(const std::filesystem::path &path)
{
    const test::PcmFormat format{32, true, 1, 4000};
    const std::vector<std::uint8_t> second = test::PcmWavBytes(format, test::TonePadded(format, 0, 1000, 0, 0.5, 440.0));
    // 28800000 samples of 4 bytes, 115200000 bytes in all.
    const std::uint64_t dataSize = std::uint64_t(2 * 3600 * 4000) * 4;
    // The header of the one-second file already describes the right format; just its two size
    // fields have to grow. The RIFF size is 36 more than the data, as the 44-byte header counts
    // without its first 8 bytes.
    std::vector<std::uint8_t> header(second.begin(), second.begin() + 44);
    SetLittleEndian32(header, 4, 36 + dataSize);
    SetLittleEndian32(header, 40, dataSize);
    const auto tone = reinterpret_cast<const char *>(second.data() + 44);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char *>(header.data()), 44);
    // Seeking past the end leaves a gap that reads as zero bytes, which are 0.0 as floats: one
    // second of silence, 16000 bytes.
    out.seekp(44 + 4000 * 4);
    out.write(tone, 4000 * 4);
    // Two seconds before the end, so that the tone fills the last second but one.
    out.seekp(static_cast<std::streamoff>(44 + dataSize - 2 * 4000 * 4));
    out.write(tone, 4000 * 4);
    out.close();
    // Adds the final silent second, which no write has reached. The stream must be closed first,
    // or buffered bytes could still be missing from the file.
    std::filesystem::resize_file(path, 44 + dataSize);
}

// Measure, trim and level read a sound in blocks and write its new copy as they go: a sound of
// any length takes the same little memory.
TEST(VxtoolSoundTools, ATwoHourSoundIsMeasuredTrimmedAndLevelledIn64MiB)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers' shadow memory needs more address space than any limit here";
#endif
    test::TemporaryFolder folder;
    WriteTwoHourSound(folder / "long.wav");
    const std::string project = (folder / "p.vxproj" / "p.vxproj").string();
    ASSERT_EQ(test::RunVxtool({"new", (folder / "p.vxproj").string()}).exitCode, 0);
    const test::ProgramOutcome added = RunVxtoolIn64MiB({"add", project, (folder / "long.wav").string()});
    ASSERT_EQ(added.exitCode, 0) << added.err;
    EXPECT_EQ(added.out, "Loaded long.wav: 4000 Hz, 32 Bit, MONO, 7200000 ms\n");

    const test::ProgramOutcome info = RunVxtoolIn64MiB({"info", project});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    // The long silence between the two tones does not count, as it lies at neither end.
    EXPECT_THAT(info.out, HasSubstr("long.wav: leading silence 1000 ms, trailing silence 1000 ms, peak -6.0 dBFS"));
    const test::ProgramOutcome trim = RunVxtoolIn64MiB({"trim", project, "long.wav"});
    EXPECT_EQ(trim.exitCode, 0) << trim.err;
    // 990 ms go from each end, with 10 ms of silence kept there: 7200000 - 1980 = 7198020.
    EXPECT_THAT(trim.out, HasSubstr("long.wav: 7200000 ms -> 7198020 ms"));
    const test::ProgramOutcome level = RunVxtoolIn64MiB({"level", project, "long.wav"});
    EXPECT_EQ(level.exitCode, 0) << level.err;
    EXPECT_THAT(level.out, HasSubstr("-> -16.0 LUFS"));
    EXPECT_EQ(SavedSound(project, 0).lengthMs, 7198020);
}

} // namespace
} // namespace vox
