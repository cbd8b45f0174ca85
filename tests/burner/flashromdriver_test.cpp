/*
 * Runs the driver's flashrom back end against an emulated chip whose contents are a file, so no
 * hardware is needed. The fixture writes an erased chip image and sets two environment variables;
 * the driver picks these up when it is opened, which lets a test change them between opens. The
 * tests reach the chip through the download worker, through direct driver calls or through the
 * pane's Connect, and judge the result by the chip file, the return values and the messages
 * gathered in the scripted port.
 */
#include "burner/download/downloadpanecommands.h"
#include "burner/download/maindownloadworker.h"
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

using qb::test::PatternBytes;
using qb::test::ReadBytes;

namespace {

// flashrom's dummy programmer emulating an 8 MiB Macronix chip kept in a file.
class FlashromDriver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // NOR flash reads 0xFF when erased, so after a download every other value in the file is a
        // byte that was programmed.
        environment.write("dummy.bin", std::vector<std::uint8_t>(ChipSize, 0xFF));
        environment.set("RK4500_PROGRAMMER", "flashrom:dummy:emulate=MX25L6436,image=" + dummyChip().string());
        environment.set("RK4500_FLASHROM_CHIP", "MX25L6436E/MX25L6445E/MX25L6465E/MX25L6473E/MX25L6473F");
    }

    std::filesystem::path dummyChip() const { return environment.folder() / "dummy.bin"; }

    struct NullSink : qb::DownloadSink
    {
        void progress(std::uint32_t, std::uint32_t) override {}
    };

    static constexpr std::size_t ChipSize = 8 * 1024 * 1024;
    // Declared ahead of the driver and therefore destroyed after it: the driver is gone before the
    // environment cleans up.
    qb::test::SimEnvironment environment;
    vox::test::ScriptedPort port;
    qb::C_USBCmd driver;
};

} // namespace

TEST_F(FlashromDriver, DownloadWritesTheImageIntoTheChip)
{
    const auto image = PatternBytes(100000);
    NullSink sink;
    qb::MainDownloadWorker worker(driver, port, sink, {0x1234, vox::FlashSize::Mbit64});
    ASSERT_NE(worker.DownloadFile(environment.write("image.bin", image)), 0) << "see flashrom's notes above";

    const auto chip = ReadBytes(dummyChip());
    ASSERT_EQ(chip.size(), ChipSize);
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 0x1234, chip.begin() + 0x1234 + 100000), image);
    // Exact only because the pattern holds no 0xFF: 8388608 - 100000 = 8288608 bytes must still be
    // erased, and a stray write outside the image would lower the count.
    EXPECT_EQ(std::count(chip.begin(), chip.end(), 0xFF), std::ptrdiff_t(ChipSize - 100000));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(FlashromDriver, RefusesOtherMemoryTypesAndWritesPastTheEnd)
{
    const int handle = driver.Open(0);
    ASSERT_GE(handle, 0);
    EXPECT_EQ(driver.Open(0), qb::hx3301::OpenBusyError) << "libflashrom serves one programmer at a time";
    // SetFlashInfo returns 0 for a refusal, while a 0 from Open is a valid handle.
    EXPECT_EQ(driver.SetFlashInfo(handle, 6, 0), 0);
    EXPECT_NE(driver.SetFlashInfo(handle, 5, 0), 0);
    // Starts at 1 so that the 0 expected below proves Program sets the count even when it refuses.
    std::uint32_t written = 1;
    const std::uint8_t data[2] = {1, 2};
    // Two bytes from 8388607 would end one byte past the chip, and not even the byte that fits may
    // be written.
    EXPECT_EQ(driver.Program(handle, data, 2, ChipSize - 1, written), 0);
    EXPECT_EQ(written, 0u);
    driver.Close(handle);

    // Without a chip name the probe finds several matching definitions and refuses to guess.
    environment.unset("RK4500_FLASHROM_CHIP");
    EXPECT_EQ(driver.Open(0), -1);
    driver.Close(-1);
}

// Each Connect starts flashrom afresh with the settings as they are: a probe that failed (two
// definitions match, no chip named) does not poison the next Connect once the chip is named.
TEST_F(FlashromDriver, AFailedConfigurationMendedConnectsWithoutARestart)
{
    environment.unset("RK4500_FLASHROM_CHIP");
    EXPECT_FALSE(qb::DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit64, port));
    // Must be an ASSERT, since the next check indexes the first text.
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("several chip definitions match: \"MX25L6405\", \"MX25L6405D\"; name one in"),
              std::string::npos)
        << port.texts()[0];

    environment.set("RK4500_FLASHROM_CHIP", "MX25L6436E/MX25L6445E/MX25L6465E/MX25L6473E/MX25L6473F");
    // The port keeps gathering messages, so without this the earlier failure would spoil the
    // comparison with a lone "Connected".
    port.messages.clear();
    const auto connected = qb::DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit64, port);
    ASSERT_TRUE(connected) << (port.texts().empty() ? "" : port.texts()[0]);
    EXPECT_EQ(connected->chipName, "MX25L6436E/MX25L6445E/MX25L6465E/MX25L6473E/MX25L6473F");
    EXPECT_EQ(connected->chipBits, std::uint64_t(ChipSize) * 8);
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Connected"});

    // A programmer flashrom cannot start says flashrom's own reason.
    environment.set("RK4500_PROGRAMMER", "flashrom:serprog:dev=" + (environment.folder() / "no-such-port").string());
    port.messages.clear();
    EXPECT_FALSE(qb::DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit64, port));
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("cannot start the flashrom programmer \"serprog\": "), std::string::npos)
        << port.texts()[0];
}
