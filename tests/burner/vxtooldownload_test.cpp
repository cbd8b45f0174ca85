#include "tests/burner/simenvironment.h"

#include <gtest/gtest.h>

#include <fstream>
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
                        "Internal Data Size : 50000 (bytes)\nOperation Status : Download OK\nDownload OK\n");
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
    EXPECT_NE(failed.out.find("Operation Status : Download Fail\nDownload Fail!"), std::string::npos) << failed.out;
}
