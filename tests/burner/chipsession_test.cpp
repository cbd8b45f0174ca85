// The chip on the programmer: its size is known before anything is erased, every write is read
// back, only the blocks an image covers are erased, and each session starts afresh.
#include "burner/download/dialogdownloadworker.h"
#include "burner/download/downloadpanecommands.h"
#include "burner/download/maindownloadworker.h"
#include "burner/driver/cusbcmd.h"
#include "common/plugins/hx3301functions.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;
using qb::test::SimEnvironment;

namespace {

struct QuietSink : DownloadSink
{
    void progress(std::uint32_t done, std::uint32_t total) override { notifications.emplace_back(done, total); }
    std::vector<std::pair<std::uint32_t, std::uint32_t>> notifications;
};

class ChipSession : public ::testing::Test
{
protected:
    bool downloadMain(const std::filesystem::path &image, std::uint32_t start, vox::FlashSize flash,
                      bool wholeChip = false)
    {
        MainDownloadWorker worker(driver, port, sink, {start, flash, nullptr, wholeChip}, [](auto) {});
        return worker.DownloadFile(image);
    }
    bool downloadDialog(const std::filesystem::path &image, std::uint32_t start)
    {
        const std::atomic<bool> cancel{false};
        DialogDownloadWorker worker(driver, port, sink, cancel, DialogDownloadWorker::Spi, start, [](auto) {});
        const bool written = worker.DownloadFile(image);
        note = worker.note();
        return written;
    }

    SimEnvironment environment;
    vox::test::ScriptedPort port;
    C_USBCmd driver;
    QuietSink sink;
    std::string note;
};

} // namespace

// A chip file is a soldered chip: it keeps its size, and a size setting that differs is refused
// (at once, as a settings error), never applied.
TEST_F(ChipSession, TheSimulatedChipKeepsItsSize)
{
    const auto module = PatternBytes(8 * 1024 * 1024, 4);
    environment.write("chip.bin", module);
    environment.set("RK4500_SIM_SIZE", "2M");
    EXPECT_EQ(driver.Open(0), hx3301::OpenSettingsError);
    EXPECT_NE(driver.LastError().find("holds a chip of 8388608 bytes, not the 262144 bytes RK4500_SIM_SIZE names"),
              std::string::npos)
        << driver.LastError();
    driver.Close(-1);
    EXPECT_EQ(ReadBytes(environment.chipFile()), module) << "not cut to 2M";

    environment.unset("RK4500_SIM_SIZE");
    const int handle = driver.Open(0);
    ASSERT_GE(handle, 0);
    const auto chip = driver.ChipInfo(handle);
    ASSERT_TRUE(chip);
    EXPECT_EQ(chip->size, 8u * 1024 * 1024);
    EXPECT_EQ(chip->name, "Simulated SPI NOR");
    driver.Close(handle);

    // A new chip is made erased at the size the setting names.
    std::filesystem::remove(environment.chipFile());
    environment.set("RK4500_SIM_SIZE", "4M");
    const int fresh = driver.Open(0);
    ASSERT_GE(fresh, 0);
    EXPECT_EQ(driver.ChipInfo(fresh)->size, 524288u);
    driver.Close(fresh);
    EXPECT_EQ(ReadBytes(environment.chipFile()), std::vector<std::uint8_t>(524288, 0xFF));
}

// Every erasing path of the core (the window's download and vxtool download run the main worker,
// the pane's Write and pack --write the dialog's): an image that fits the chosen 64M but not the
// 2M chip is refused before anything is erased; one that fits both is written.
TEST_F(ChipSession, AnImageLargerThanTheChipIsRefusedBeforeTheErase)
{
    environment.set("RK4500_SIM_SIZE", "2M");
    const auto module = PatternBytes(262144, 9);
    struct Case { std::size_t size; std::uint32_t start; bool fits; };
    for (const Case &c : {Case{300000, 0, false}, Case{100000, 200000, false}, Case{100000, 0x100, true}}) {
        for (const bool dialog : {false, true}) {
            SCOPED_TRACE(std::to_string(c.size) + " bytes from " + std::to_string(c.start) + (dialog ? " (dialog)" : ""));
            environment.write("chip.bin", module);
            const auto image = environment.write("image.bin", PatternBytes(c.size));
            port.messages.clear();
            const bool written = dialog ? downloadDialog(image, c.start) : downloadMain(image, c.start, vox::FlashSize::Mbit64);
            EXPECT_EQ(written, c.fits);
            const auto chip = ReadBytes(environment.chipFile());
            if (c.fits) {
                EXPECT_TRUE(port.messages.empty());
                EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + c.start, chip.begin() + c.start + c.size),
                          PatternBytes(c.size));
                continue;
            }
            EXPECT_EQ(chip, module) << "nothing erased";
            ASSERT_EQ(port.texts().size(), 1u);
            EXPECT_EQ(port.messages[0].caption, "Error");
            EXPECT_EQ(port.texts()[0], "The image does not fit the chip on the programmer: " + std::to_string(c.size)
                                           + " bytes from address " + std::to_string(c.start) + " need "
                                           + std::to_string(c.size + c.start)
                                           + " bytes, and the chip (Simulated SPI NOR) holds 262144 bytes. Nothing "
                                             "was erased.");
        }
    }
}

// The pane's Write reads back as the download does: a byte that lands flipped fails it, with
// the first address and how many bytes differ.
TEST_F(ChipSession, TheDialogsWriteIsReadBack)
{
    environment.set("RK4500_SIM_SIZE", "2M");
    const auto image = environment.write("packed.bin", PatternBytes(40000));
    EXPECT_TRUE(downloadDialog(image, 0x1000));
    EXPECT_EQ(note, "Verified: 40000 bytes match");

    environment.set("RK4500_SIM_FAULTS", "flip-byte=" + std::to_string(0x1000 + 20000));
    EXPECT_FALSE(downloadDialog(image, 0x1000));
    const std::uint8_t fileByte = PatternBytes(40000)[20000];
    char expected[96];
    std::snprintf(expected, sizeof expected, "Verify failed at address 0x005E20: chip 0x%02X, file 0x%02X; 1 byte differs",
                  unsigned(std::uint8_t(~fileByte)), unsigned(fileByte));
    EXPECT_EQ(note, expected);
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_EQ(port.texts()[0], "USB device download fail.\n" + note);
}

// Only the blocks the image covers are erased: what lies beyond stays, and a 64 KiB image on an
// 8 MiB chip erases one block (150 ms) where the whole chip takes 20 s.
TEST_F(ChipSession, OnlyTheBlocksTheImageCoversAreErased)
{
    const auto module = PatternBytes(8 * 1024 * 1024, 2);
    environment.write("chip.bin", module);
    environment.set("RK4500_SIM_TIMING", "realistic");
    const auto image = environment.write("image.bin", PatternBytes(65536, 3));
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(downloadMain(image, 0x10000, vox::FlashSize::Mbit64)) << port.texts().size();
    const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_LT(seconds, 5.0) << "a whole-chip erase alone takes 20 s";

    auto expected = module;
    std::copy_n(PatternBytes(65536, 3).begin(), 65536, expected.begin() + 0x10000);
    EXPECT_EQ(ReadBytes(environment.chipFile()), expected);

    // The erase moved the bar block by block: 0, then the whole image.
    EXPECT_EQ(sink.notifications[1], std::make_pair(0u, 65536u));
    EXPECT_EQ(sink.notifications[2], std::make_pair(65536u, 65536u));

    // Asked for, the whole chip is erased first.
    environment.unset("RK4500_SIM_TIMING");
    const auto small = environment.write("small.bin", PatternBytes(100, 5));
    ASSERT_TRUE(downloadMain(small, 0, vox::FlashSize::Mbit64, true));
    const auto chip = ReadBytes(environment.chipFile());
    EXPECT_EQ(std::count(chip.begin(), chip.end(), 0xFF), std::ptrdiff_t(chip.size() - 100));
}

// A failed open leaves nothing behind: once the settings are mended, the next Connect answers
// without a restart, and a Connect shows the chip beside the chosen size.
TEST_F(ChipSession, ConnectStartsAfreshAndKnowsTheChip)
{
    environment.set("RK4500_SIM_SIZE", "2M");
    environment.set("RK4500_SIM_FAULTS", "open-fails=1");
    EXPECT_FALSE(DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit2, port));
    environment.unset("RK4500_SIM_FAULTS");
    environment.set("RK4500_PROGRAMMER", "usb");
    EXPECT_FALSE(DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit2, port));
    environment.set("RK4500_PROGRAMMER", "sim:" + environment.chipFile().string());
    port.messages.clear();
    const auto connected = DownloadPaneCommands::Connect(driver, vox::FlashSize::Mbit64, port);
    ASSERT_TRUE(connected);
    EXPECT_EQ(FormatStatus(*connected),
              "Chip : Simulated SPI NOR\r\nUSB Status : Connected\r\nFlash Type : SPI, Flash Size : 67108864, Chip Size : "
              "2097152\r\nInternal Data Size : 0 (bytes)\r\nOperation Status : Connected\r\nThe chip on the programmer "
              "(Simulated SPI NOR) holds 2M, less than the 64M chosen: an image larger than the chip is refused before "
              "anything is erased.");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Connected\r\n\r\n" + connected->note});
}
