/*
 * Runs the vxtool program as a user would and checks its exit code, its two output streams and the
 * bytes left in the simulated chip's file. The tests steer each run through environment variables,
 * which the child process inherits. Some tests also open the driver themselves, so that vxtool
 * meets a programmer already in use. PatternBytes never yields 0xFF, the value of an erased byte,
 * so counting 0xFF bytes tells exactly how much was written. Most runs follow one pattern: write
 * an image, run a command, then compare the chip or the messages.
 */
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"
#include "common/programfolder.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/programrun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <thread>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using qb::test::PatternBytes;
using qb::test::ReadBytes;

namespace {

using Outcome = qb::test::VxtoolOutcome;

Outcome vxtool(const qb::test::SimEnvironment &environment, const std::string &arguments)
{
    return qb::test::RunVxtool(environment, arguments);
}

} // namespace

TEST(VxtoolDownload, WritesTheImageAndSaysDownloadOk)
{
    qb::test::SimEnvironment environment;
    const auto image = PatternBytes(50000);
    const auto path = environment.write("image.bin", image);

    // The simulated chip has its default size here, which is the 64M chosen: 67108864 bits, or
    // 8388608 bytes. The output gives the flash and chip sizes in bits but the image size in
    // bytes.
    const Outcome done = vxtool(environment, "download '" + path.string() + "' --flash 64M --start 0x10");
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "Chip : Simulated SPI NOR\nUSB Status : Connected\nFlash Type : SPI, Flash Size : 67108864, "
                        "Chip Size : 67108864\n"
                        "Internal Data Size : 50000 (bytes)\nOperation Status : Download OK\n"
                        "Verified: 50000 bytes match\nDownload OK\n");
    const auto chip = ReadBytes(environment.chipFile());
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 0x10, chip.begin() + 0x10 + 50000), image);
    // Only the image's 50000 bytes may differ from 0xFF, so a stray write anywhere else on the
    // chip would lower this count.
    EXPECT_EQ(std::count(chip.begin(), chip.end(), 0xFF), std::ptrdiff_t(chip.size() - 50000));

    // flash read copies the chip out; flash erase clears it.
    const auto copy = environment.folder() / "copy.bin";
    // No size is given, so the read covers the whole chip, and the copy can be compared with the
    // chip's file as it is.
    EXPECT_EQ(vxtool(environment, "flash read '" + copy.string() + "'").exitCode, 0);
    EXPECT_EQ(ReadBytes(copy), chip);
    EXPECT_EQ(vxtool(environment, "flash erase").exitCode, 0);
    EXPECT_EQ(ReadBytes(environment.chipFile()), std::vector<std::uint8_t>(chip.size(), 0xFF));
}

// The chip on the programmer decides what fits: with the 2M chip and 64M chosen, an image past
// the chip's end is refused before the erase, naming both sizes; one that fits both is written.
TEST(VxtoolDownload, TheChipOnTheProgrammerDecidesWhatFits)
{
    qb::test::SimEnvironment environment;
    environment.set("RK4500_SIM_SIZE", "2M");
    // Seed 8 gives the old contents other bytes than the images, which use seed 1, so old and new
    // data can be told apart.
    const auto module = PatternBytes(262144, 8);
    environment.write("chip.bin", module);
    const auto big = environment.write("big.bin", PatternBytes(300000));
    // The 300000 bytes fit the chosen 64M (8388608 bytes) but not the 262144 bytes of the
    // simulated chip. The chip must keep its old contents, which shows that the size check comes
    // before the erase.
    const Outcome refused = vxtool(environment, "download '" + big.string() + "' --flash 64M");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("The image does not fit the chip on the programmer: 300000 bytes from address 0 need "
                               "300000 bytes, and the chip (Simulated SPI NOR) holds 262144 bytes. Nothing was erased."),
              std::string::npos)
        << refused.err;
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);

    const auto fits = environment.write("fits.bin", PatternBytes(100000));
    // 0x20000 is 131072, so the image ends at 231072, inside the chip's 262144 bytes. The checks
    // below cover the image and everything before it, and say nothing about the bytes after its
    // end.
    const Outcome done = vxtool(environment, "download '" + fits.string() + "' --flash 64M --start 0x20000");
    EXPECT_EQ(done.exitCode, 0) << done.err;
    const auto chip = ReadBytes(environment.chipFile());
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 0x20000, chip.begin() + 0x20000 + 100000), PatternBytes(100000));
    EXPECT_TRUE(std::equal(module.begin(), module.begin() + 0x20000, chip.begin())) << "blocks before the image kept";
}

TEST(VxtoolDownload, FailuresExitNonZeroWithAClearMessage)
{
    qb::test::SimEnvironment environment;
    const std::string image = environment.write("image.bin", PatternBytes(300000)).string();

    struct Case { std::string arguments; int exitCode; std::string inError; };
    // Exit code 2 stands for an option value that is not accepted, and 1 for a download that
    // cannot be done. The image of 300000 bytes is too big for 2M (262144 bytes) but fits 4M
    // (524288 bytes), so in the fourth case it is the start address that pushes it past the end.
    // 0x1FFFFFFFF needs 33 bits.
    const std::vector<Case> cases = {
        {"download ''", 1, "Pls choose a bin file!"},
        {"download nothing-here.bin", 1, "Bin file not found!"},
        {"download '" + image + "' --flash 2M", 1, "Bin file too big to fit in SPI flash!"},
        {"download '" + image + "' --flash 4M --start 300000", 1, "does not fit in SPI flash from the start address"},
        {"download '" + environment.write("empty.bin", {}).string() + "'", 1, "Bin file is empty!"},
        {"download '" + image + "' --flash 3M", 2, "--flash must be"},
        {"download '" + image + "' --start 0x1FFFFFFFF", 2, "--start must be"},
    };
    for (const Case &c : cases) {
        const Outcome outcome = vxtool(environment, c.arguments);
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.arguments;
        EXPECT_NE(outcome.err.find(c.inError), std::string::npos) << c.arguments << "\n" << outcome.err;
    }
    // Opening a session creates the simulated chip's file, so its absence shows that none was
    // opened. This check has to stand before the next run, which does reach the chip.
    EXPECT_FALSE(std::filesystem::exists(environment.chipFile())) << "no refused download reached the programmer";

    environment.set("RK4500_SIM_FAULTS", "erase-fails");
    const Outcome failed = vxtool(environment, "download '" + image + "'");
    EXPECT_EQ(failed.exitCode, 1);
    // The erase failure is reported on standard output, as part of the operation status, while the
    // refusals above are looked for on standard error.
    EXPECT_NE(failed.out.find("Operation Status : Download Fail\nReason: "), std::string::npos) << failed.out;
}

// Without a programmer chosen nothing is simulated behind the user's back, and a settings error
// fails at once: the driver's note (on standard error) says what to change.
TEST(VxtoolDownload, ASettingsErrorFailsAtOnceSayingWhatToChange)
{
    qb::test::SimEnvironment environment;
    const std::string image = environment.write("image.bin", PatternBytes(1000)).string();
    struct Case
    {
        const char *name;
        // No value means that the variable is unset for the run, which is not the same as setting
        // it to an empty string.
        std::optional<std::string> value;
        std::string inError;
    };
    const Case cases[] = {
        {"RK4500_PROGRAMMER", std::nullopt, "no programmer is chosen: set RK4500_PROGRAMMER to flashrom:PROGRAMMER"},
        {"RK4500_SIM_FAULTS", "bogus", "RK4500_SIM_FAULTS: unknown fault \"bogus\""},
        {"RK4500_SIM_SIZE", "3M", "RK4500_SIM_SIZE must be one of"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own environment inside the outer one. Its destructor puts the outer
        // settings back at the end of the pass, so one case's wrong setting cannot reach the next.
        qb::test::SimEnvironment wrong;
        c.value ? wrong.set(c.name, *c.value) : wrong.unset(c.name);
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = vxtool(wrong, "download '" + image + "'");
        // A programmer that does not answer is tried up to twenty times. The limit of 10 s tells
        // that waiting apart from an error that ends the run at once.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "no twenty retries";
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.err.find("HX3301HidDriver: " + c.inError), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("USB device open failed."), std::string::npos) << outcome.err;
        // This is the file a bare "sim" would create. If it existed, the driver would have fallen
        // back to a simulated chip by itself.
        EXPECT_FALSE(std::filesystem::exists(wrong.folder() / "data" / "rk4500-speechkit" / "simflash.bin"));
    }
}

// A chunk that reaches the chip only in part fails the download, and the driver says so.
TEST(VxtoolDownload, AShortWriteIsNamed)
{
    qb::test::SimEnvironment environment;
    // The 40000 bytes go out in chunks of 16384, 16384 and 7232. The fault hits the second one,
    // which starts at address 16384, and half of it, 8192 bytes, reaches the chip.
    environment.set("RK4500_SIM_FAULTS", "write-short=2");
    const std::string image = environment.write("image.bin", PatternBytes(40000)).string();
    const Outcome outcome = vxtool(environment, "download '" + image + "'");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("HX3301HidDriver: only 8192 of 16384 bytes reached the chip at address 16384"),
              std::string::npos)
        << outcome.err;
}

// The simulated chip serves one session at a time, whichever program holds it: a second
// download fails at once as busy and leaves the chip to the first.
TEST(VxtoolDownload, ASecondSessionFindsTheProgrammerBusy)
{
    qb::test::SimEnvironment environment;
    const auto image = PatternBytes(40000);
    const std::string path = environment.write("image.bin", image).string();
    // This session lives in the test's own process and vxtool runs in another, so the refusal has
    // to work across processes. InitFlash leaves the chip erased, which gives the count below a
    // known start.
    qb::C_USBCmd holder;
    const int handle = holder.Open(0);
    ASSERT_GE(handle, 0);
    ASSERT_NE(holder.SetFlashInfo(handle, qb::hx3301::SpiFlashCode, 0), 0);
    ASSERT_NE(holder.InitFlash(handle), 0);

    const auto started = std::chrono::steady_clock::now();
    const Outcome busy = vxtool(environment, "download '" + path + "'");
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "no twenty retries";
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("HX3301HidDriver: the programmer is busy"), std::string::npos) << busy.err;
    EXPECT_NE(busy.err.find("USB device open failed."), std::string::npos) << busy.err;
    EXPECT_EQ(busy.out.find("Download OK"), std::string::npos) << busy.out;
    const auto chip = ReadBytes(environment.chipFile());
    // One byte written by the refused download would already lower this count, as the image holds
    // no 0xFF.
    EXPECT_EQ(std::count(chip.begin(), chip.end(), 0xFF), std::ptrdiff_t(chip.size())) << "the erased chip is untouched";

    holder.Close(handle);
    // The same command succeeds once the holder has closed, so the open session was the only
    // reason for the refusal.
    const Outcome after = vxtool(environment, "download '" + path + "'");
    EXPECT_EQ(after.exitCode, 0) << after.err;
}

// The flash commands go through the chosen programmer in a session of their own: while another
// session has the programmer (a download in QuickBurner), they wait for nothing and read nothing.
TEST(VxtoolFlash, ReadVerifyAndBlankCheckThroughTheProgrammer)
{
    qb::test::SimEnvironment environment;
    environment.set("RK4500_SIM_SIZE", "2M");
    const auto image = PatternBytes(50000);
    const std::string path = environment.write("image.bin", image).string();
    ASSERT_EQ(vxtool(environment, "download '" + path + "' --flash 2M --start 0x100").exitCode, 0);

    const auto copy = environment.folder() / "copy.bin";
    const Outcome read = vxtool(environment, "flash read '" + copy.string() + "'");
    EXPECT_EQ(read.exitCode, 0) << read.err;
    EXPECT_EQ(read.out, "Chip read: 262144 bytes in copy.bin\n") << "the whole chip by default";
    EXPECT_EQ(ReadBytes(copy), ReadBytes(environment.chipFile()));

    const Outcome same = vxtool(environment, "flash verify '" + path + "' --start 0x100");
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(same.out, "Verified: 50000 bytes match\n");
    // One address further on, the chip holds the image's second byte where the first is expected,
    // so the mismatch is reported at the very start of the range.
    const Outcome moved = vxtool(environment, "flash verify '" + path + "' --start 0x101");
    EXPECT_EQ(moved.exitCode, 1);
    // rfind with position 0 can match only at the beginning, so this checks that the output starts
    // with the text.
    EXPECT_EQ(moved.out.rfind("Verify failed at address 0x000101", 0), 0u) << moved.out;

    const Outcome written = vxtool(environment, "flash blank-check");
    EXPECT_EQ(written.exitCode, 1);
    // The count equals the image size because no image byte is 0xFF, and the first address is the
    // start given to the download, 0x100.
    EXPECT_EQ(written.out, "Not blank: 50000 of 262144 bytes are not 0xFF, the first at address 0x000100\n");
    EXPECT_EQ(vxtool(environment, "flash erase").out, "Flash erased: 262144 bytes\n");
    const Outcome blank = vxtool(environment, "flash blank-check");
    EXPECT_EQ(blank.exitCode, 0) << blank.err;
    EXPECT_EQ(blank.out, "Blank: all 262144 bytes are 0xFF\n");

    // Another session has the programmer: refused at once, no torn copy.
    qb::C_USBCmd holder;
    const int handle = holder.Open(0);
    ASSERT_GE(handle, 0);
    const auto torn = environment.folder() / "torn.bin";
    const Outcome busy = vxtool(environment, "flash read '" + torn.string() + "'");
    EXPECT_EQ(busy.exitCode, 1);
    EXPECT_NE(busy.err.find("the programmer is busy"), std::string::npos) << busy.err;
    // A refused read must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(std::filesystem::exists(torn));
    holder.Close(handle);

    // A programmer that does not answer at once: the tries are counted on standard error.
    environment.set("RK4500_SIM_FAULTS", "open-fails=1");
    // The holder has to be closed by now, or this run would end as busy instead of trying again.
    // One open fails, so the second try succeeds and the command still exits with 0.
    const Outcome retried = vxtool(environment, "flash blank-check");
    EXPECT_EQ(retried.exitCode, 0) << retried.err;
    EXPECT_NE(retried.err.find("Opening the programmer: try 2 of 20"), std::string::npos) << retried.err;
}

namespace {

// Whether a programmer session holds the simulated chip now.
bool ChipInUse(const std::filesystem::path &chip)
{
    // A chip file that does not exist yet counts as not in use, since the caller polls from before
    // vxtool has created it.
    const int descriptor = ::open(chip.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A session keeps an flock on the chip file. LOCK_NB makes the call fail at once instead of
    // waiting when another open descriptor has the lock. If the probe gets the lock itself,
    // closing the descriptor gives it back.
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0;
    ::close(descriptor);
    return held;
}

} // namespace

// A stop signal during the erase or the write tells the user what it leaves on the module.
TEST(VxtoolDownload, AStopSignalDuringTheEraseOrTheWriteSaysTheFlashIsPartlyWritten)
{
    struct Case
    {
        int signal;
        const char *simSize;    // the erase takes 2.5 s a MiB, the write 64 KiB a second
        std::chrono::milliseconds after; // from the session's start
    };
    // The 64M chip is 8 MiB, so its erase takes 8 * 2.5 = 20 s and 500 ms falls well inside it.
    // The 2M chip is a quarter MiB, erased after about 0.6 s. Its 250000 bytes then need about 3.8
    // s at 64 KiB a second, so 1800 ms falls inside the write.
    const Case cases[] = {{SIGTERM, "64M", std::chrono::milliseconds(500)},   // erasing for 20 s
                          {SIGHUP, "2M", std::chrono::milliseconds(1800)}}; // erased in 0.6 s, writing for 4 s
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signal);
        qb::test::SimEnvironment environment;
        environment.set("RK4500_SIM_SIZE", c.simSize);
        environment.set("RK4500_SIM_TIMING", "realistic");
        const std::string image = environment.write("image.bin", PatternBytes(250000)).string();
        std::optional<std::chrono::steady_clock::time_point> opened;
        // vxtool is started directly, so the `child` that gets the signal is vxtool itself. The
        // callback is polled while it runs, and answers true until the signal is sent.
        const auto outcome = vox::test::RunCaptured(
            {(vox::ProgramFolder() / "vxtool").string(), "download", image, "--flash", "2M"},
            std::chrono::seconds(60), [&](pid_t child) {
                // The clock starts when the chip is first seen locked, not at launch, because the
                // start-up time of the program varies. Once `opened` is set, the chip is not
                // probed again.
                if (!opened && ChipInUse(environment.chipFile()))
                    opened = std::chrono::steady_clock::now();
                if (!opened || std::chrono::steady_clock::now() - *opened < c.after)
                    return true;
                ::kill(child, c.signal);
                return false;
            });
        // The program has to end by the signal itself, after its message, and not with an ordinary
        // exit code.
        EXPECT_EQ(outcome.signal, c.signal) << outcome.err;
        EXPECT_NE(outcome.err.find("Download stopped: the module's flash may be partly written. Download the image again."),
                  std::string::npos)
            << outcome.err;
        EXPECT_EQ(outcome.out.find("Download OK"), std::string::npos);
    }

    // Stopped before it reaches the programmer, a download has nothing to own up to.
    qb::test::SimEnvironment environment;
    // An unplugged programmer is tried again, unlike a busy one or a settings error, so vxtool is
    // still running when the signal comes after a second.
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    const std::string image = environment.write("image.bin", PatternBytes(1000)).string();
    const auto started = std::chrono::steady_clock::now();
    const auto outcome = vox::test::RunCaptured({(vox::ProgramFolder() / "vxtool").string(), "download", image},
                                                std::chrono::seconds(60), [&](pid_t child) {
                                                    // The time counts from launch here, as no session
                                                    // ever locks the chip.
                                                    if (std::chrono::steady_clock::now() - started < std::chrono::seconds(1))
                                                        return true;
                                                    ::kill(child, SIGTERM);
                                                    return false;
                                                });
    EXPECT_EQ(outcome.signal, SIGTERM);
    EXPECT_EQ(outcome.err.find("Download stopped"), std::string::npos) << outcome.err;
}
