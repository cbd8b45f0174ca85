#include "tests/burner/simenvironment.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>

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

    const Outcome done = vxtool(environment, "download '" + path.string() + "' --flash 64M --start 0x10");
    EXPECT_EQ(done.exitCode, 0) << done.err;
    EXPECT_EQ(done.out, "Chip : HX3301 HID\nUSB Status : Connected\nFlash Type : SPI, Flash Size : 67108864\n"
                        "Internal Data Size : 50000 (bytes)\nOperation Status : Download OK\n"
                        "Verified: 50000 bytes match\nDownload OK\n");
    const auto chip = ReadBytes(environment.chipFile());
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 0x10, chip.begin() + 0x10 + 50000), image);
    EXPECT_EQ(std::count(chip.begin(), chip.end(), 0xFF), std::ptrdiff_t(chip.size() - 50000));

    // flash read copies the chip out; flash erase clears it.
    const auto copy = environment.folder() / "copy.bin";
    EXPECT_EQ(vxtool(environment, "flash read '" + copy.string() + "'").exitCode, 0);
    EXPECT_EQ(ReadBytes(copy), chip);
    EXPECT_EQ(vxtool(environment, "flash erase").exitCode, 0);
    EXPECT_EQ(ReadBytes(environment.chipFile()), std::vector<std::uint8_t>(chip.size(), 0xFF));
}

TEST(VxtoolDownload, FailuresExitNonZeroWithAClearMessage)
{
    qb::test::SimEnvironment environment;
    const std::string image = environment.write("image.bin", PatternBytes(300000)).string();

    struct Case { std::string arguments; int exitCode; std::string inError; };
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
    EXPECT_FALSE(std::filesystem::exists(environment.chipFile())) << "no refused download reached the programmer";

    environment.set("RK4500_SIM_FAULTS", "erase-fails");
    const Outcome failed = vxtool(environment, "download '" + image + "'");
    EXPECT_EQ(failed.exitCode, 1);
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
        qb::test::SimEnvironment wrong;
        c.value ? wrong.set(c.name, *c.value) : wrong.unset(c.name);
        const auto started = std::chrono::steady_clock::now();
        const Outcome outcome = vxtool(wrong, "download '" + image + "'");
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10)) << "no twenty retries";
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.err.find("HX3301HidDriver: " + c.inError), std::string::npos) << outcome.err;
        EXPECT_NE(outcome.err.find("USB device open failed."), std::string::npos) << outcome.err;
        EXPECT_FALSE(std::filesystem::exists(wrong.folder() / "data" / "rk4500-speechkit" / "simflash.bin"));
    }
}

// A chunk that reaches the chip only in part fails the download, and the driver says so.
TEST(VxtoolDownload, AShortWriteIsNamed)
{
    qb::test::SimEnvironment environment;
    environment.set("RK4500_SIM_FAULTS", "write-short=2");
    const std::string image = environment.write("image.bin", PatternBytes(40000)).string();
    const Outcome outcome = vxtool(environment, "download '" + image + "'");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.err.find("HX3301HidDriver: only 8192 of 16384 bytes reached the chip at address 16384"),
              std::string::npos)
        << outcome.err;
}
