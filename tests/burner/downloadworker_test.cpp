/*
 * Runs the main window's and the dialog's download workers against a simulated chip kept in a
 * file, and checks progress, reports, messages and the bytes that land. A worker opens the
 * programmer, sets the flash type, erases, writes in chunks of 16384 bytes and reads back; faults
 * set in the environment break one of these steps. The fixture holds the driver, port, sink and
 * cancel flag that the workers share, so a test with several downloads must clear what the earlier
 * ones left.
 */
#include "burner/download/dialogdownloadworker.h"
#include "burner/download/maindownloadworker.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "tests/burner/simenvironment.h"
#include "tests/support/scriptedport.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;
using qb::test::SimEnvironment;
using Progress = std::pair<std::uint32_t, std::uint32_t>;

namespace {

// Records what a worker reports, in order.
struct RecordingSink : DownloadSink
{
    // Progress is kept apart from the events, so a test can compare either list whole, but the
    // order between the two lists is not recorded.
    std::vector<Progress> notifications;
    std::vector<std::string> events; // everything else
    std::vector<DownloadStatus> statuses;

    // Lets a test change something in the middle of a download, such as the file's length or the
    // cancel flag.
    std::function<void()> afterFirstChunk;

    void progress(std::uint32_t done, std::uint32_t total) override
    {
        notifications.emplace_back(done, total);
        // The read-back reports 16384 as well, so in a download that gets that far the hook runs a
        // second time.
        if (done == 16384 && afterFirstChunk)
            afterFirstChunk();
    }
    void status(const DownloadStatus &status) override
    {
        events.push_back("text " + StatusText::operationText(status.tail));
        // The whole status is kept too, because the event line holds only the text of its tail.
        statuses.push_back(status);
    }
    void statusLine(const std::string &text) override { events.push_back("line " + text); }
    void eraseStarted(bool measured) override { events.push_back(measured ? "erase started" : "chip erase started"); }
    void eraseFinished() override { events.push_back("erase finished"); }
    void windowTitle(const std::string &text) override { events.push_back("title " + text); }
    void label(const std::string &text) override { events.push_back("label " + text); }
};

class DownloadWorker : public ::testing::Test
{
protected:
    // The chip is 2M (262144 bytes); the flash selection says 64M.
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    bool downloadMain(const std::filesystem::path &image, std::uint32_t start = 0)
    {
        // No cancel flag is passed here. A test that stops the main worker has to build the worker
        // itself with &cancel.
        MainDownloadWorker worker(driver, port, sink, {start, vox::FlashSize::Mbit64}, recordPause());
        return worker.DownloadFile(image);
    }

    bool downloadDialog(const std::filesystem::path &image, int memoryType = DialogDownloadWorker::Spi,
                       std::uint32_t start = 0)
    {
        DialogDownloadWorker worker(driver, port, sink, cancel, memoryType, start, recordPause());
        return worker.DownloadFile(image);
    }

    PauseFunction recordPause()
    {
        // Records the pause instead of sleeping, so twenty attempts cost no real time. The
        // function holds this, so a worker must not outlive the fixture.
        return [this](std::chrono::milliseconds duration) {
            pauses.push_back(int(duration.count()));
            // Zero means never cancel. Otherwise the flag goes up during the pause that brings the
            // list to this length, as if Exit were pressed while waiting.
            if (cancelAfterPauses && int(pauses.size()) >= cancelAfterPauses)
                cancel = true;
        };
    }

    std::vector<std::uint8_t> chip() { return ReadBytes(environment.chipFile()); }
    // Counts the one-second waits between attempts to open; a pause of another length is not a
    // retry.
    int retryPauses() const { return int(std::count(pauses.begin(), pauses.end(), 1000)); }

    // Declared before the driver and therefore destroyed after it, so the environment is still
    // there when the driver goes.
    SimEnvironment environment;
    vox::test::ScriptedPort port;
    C_USBCmd driver;
    RecordingSink sink;
    // Once raised it stays up, so a test that goes on to another download must lower it.
    std::atomic<bool> cancel{false};
    int cancelAfterPauses = 0;
    std::vector<int> pauses;
};

const std::string OpenFailed = "USB device open failed.";
const std::string SetInfoFailed = "Set flash information failed.";
const std::string DownloadFailed = "USB device download fail.";

// The messages without the driver's reason under them.
std::vector<std::string> firstLines(std::vector<std::string> texts)
{
    // Without a line break find gives npos, and substr then keeps the whole text. The list is
    // taken by value, so the port's own messages stay intact.
    for (std::string &text : texts)
        text = text.substr(0, text.find('\n'));
    return texts;
}

} // namespace

TEST_F(DownloadWorker, MainWindowWritesChunksFromTheStartAddress)
{
    const auto image = PatternBytes(40000);
    // From 0x100 the image ends at 256 + 40000 = 40256, inside the first 65536-byte block, so one
    // block is erased. The chunks end at 16384, 32768 and 40000, the last holding 7232 bytes.
    ASSERT_NE(downloadMain(environment.write("image.bin", image), 0x100), 0);

    // The erase of the one block the file covers, the chunks, then the read-back of the same ranges.
    EXPECT_EQ(sink.notifications, (std::vector<Progress>{{0, 40000}, {0, 40000}, {40000, 40000}, {0, 40000},
                                                         {16384, 40000}, {32768, 40000}, {40000, 40000},
                                                         {0, 40000}, {16384, 40000}, {32768, 40000}, {40000, 40000}}));
    EXPECT_EQ(sink.events, (std::vector<std::string>{"text Ready", "text Erasing", "line Erasing the flash...",
                                                     "erase started", "erase finished", "text Downloading",
                                                     "line Writing image files to flash...",
                                                     "line Reading the chip back...", "line Download OK",
                                                     "text Download OK"}));
    const auto flash = chip();
    EXPECT_EQ(std::vector<std::uint8_t>(flash.begin() + 0x100, flash.begin() + 0x100 + 40000), image);
    // The count works only because the pattern holds no 0xFF itself: 262144 - 40000 = 222144 bytes
    // must still read as erased.
    EXPECT_EQ(std::count(flash.begin(), flash.end(), 0xFF), std::ptrdiff_t(flash.size() - 40000));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DownloadWorker, DialogNotifiesThreeTimesBeforeTheChunks)
{
    const auto image = PatternBytes(40000);
    ASSERT_NE(downloadDialog(environment.write("packed.bin", image)), 0);

    // Then the erase of the block it covers, the chunks, and the read-back.
    EXPECT_EQ(sink.notifications, (std::vector<Progress>{{0, 40000}, {0, 40000}, {40000, 40000}, {0, 40000},
                                                         {16384, 40000}, {32768, 40000}, {40000, 40000}, {0, 40000},
                                                         {16384, 40000}, {32768, 40000}, {40000, 40000}}));
    // The dialog reports through its title and label, where the main worker sends statuses and
    // status lines.
    EXPECT_EQ(sink.events, (std::vector<std::string>{"title Downloading file...",
                                                     "label Wait USB device to download packed.bin...",
                                                     "label Wait USB device to erase flash...", "erase started",
                                                     "erase finished", "label packed.bin",
                                                     "label Reading the chip back..."}));
    const auto flash = chip();
    EXPECT_EQ(std::vector<std::uint8_t>(flash.begin(), flash.begin() + 40000), image);
}

TEST_F(DownloadWorker, ChunkBoundariesForWholeAndEmptyFiles)
{
    // A size that is an exact multiple of 16384 must not end with an extra empty chunk: 32768
    // gives two reports, not three.
    struct Case { std::size_t size; std::vector<Progress> chunks; };
    const std::vector<Case> cases = {
        {32768, {{16384, 32768}, {32768, 32768}}}, // the second full chunk is the last chunk
        {16384, {{16384, 16384}}},
        {0, {{0, 0}}}, // an empty file is written as one empty last chunk
    };
    for (const Case &c : cases) {
        // The sink is shared by the cases, and the fixed offset of 4 below counts from the start
        // of this download.
        sink.notifications.clear();
        ASSERT_NE(downloadDialog(environment.write("image.bin", PatternBytes(c.size))), 0) << c.size;
        // After the file's (0, total), the erase's two and the label's (0, total); the read-back follows.
        const std::vector<Progress> chunks(sink.notifications.begin() + 4,
                                           sink.notifications.begin() + 4 + std::ptrdiff_t(c.chunks.size()));
        EXPECT_EQ(chunks, c.chunks) << c.size;
    }
    // Nothing to do counts as finished, which also avoids a division by zero. Fractions are
    // dropped, so 100 appears only when done reaches total: 8388607 of 8388608 is still 99.
    EXPECT_EQ(ProgressPercent(0, 0), 100);
    EXPECT_EQ(ProgressPercent(8192, 16384), 50);
    EXPECT_EQ(ProgressPercent(8388607, 8388608), 99);
}

TEST_F(DownloadWorker, UnpluggedProgrammerIsTriedTwentyTimes)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    // Nineteen opens fail and the twentieth works, with one pause after each failure.
    environment.set("RK4500_SIM_FAULTS", "open-fails=19");
    EXPECT_NE(downloadMain(image), 0) << "the twentieth attempt still counts";
    EXPECT_EQ(retryPauses(), 19);

    pauses.clear();
    environment.set("RK4500_SIM_FAULTS", "open-fails=20");
    EXPECT_EQ(downloadMain(image), 0);
    // Twenty failures still make nineteen pauses, because no wait follows the last attempt.
    EXPECT_EQ(retryPauses(), 19);
    EXPECT_EQ(port.texts(), std::vector<std::string>{OpenFailed});
    EXPECT_EQ(sink.events.back(), "text Download Fail");
    EXPECT_EQ(sink.events[sink.events.size() - 2], "line Download Fail!");
}

// A settings error (no programmer chosen, a typing error, a bad size) cannot be mended by
// waiting: the open fails at once with the usual message, where an unplugged programmer is tried
// twenty times (above).
TEST_F(DownloadWorker, ASettingsErrorIsNotRetried)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    // nullopt stands for a variable that is not set at all, which differs from one with a wrong
    // value.
    const std::pair<const char *, std::optional<std::string>> settings[] = {
        {"RK4500_PROGRAMMER", std::nullopt},
        {"RK4500_PROGRAMMER", "usb"},
        {"RK4500_SIM_FAULTS", "bogus"},
        {"RK4500_SIM_SIZE", "3M"},
    };
    for (const auto &[name, value] : settings) {
        SCOPED_TRACE(std::string(name) + "=" + value.value_or("(unset)"));
        // Each pass starts from an environment of its own with a good size and then spoils one
        // setting. The image stays in the fixture's folder, which outlives this one.
        SimEnvironment wrong;
        wrong.set("RK4500_SIM_SIZE", "2M");
        value ? wrong.set(name, *value) : wrong.unset(name);
        pauses.clear();
        port.messages.clear();
        EXPECT_EQ(downloadMain(image), 0);
        EXPECT_EQ(retryPauses(), 0);
        EXPECT_EQ(port.texts(), std::vector<std::string>{OpenFailed});
    }
}

TEST_F(DownloadWorker, EveryFaultFailsWithItsMessage)
{
    // The two workers differ in what they show: both name a failed open or a failed set-info, a
    // failed erase brings no message from either, and only the dialog shows one when a write or
    // its check fails.
    struct Case
    {
        std::string faults;
        std::vector<std::string> mainMessages;
        std::vector<std::string> dialogMessages;
    };
    const std::vector<Case> cases = {
        {"unplugged", {OpenFailed}, {OpenFailed}},
        {"set-info-fails", {SetInfoFailed}, {SetInfoFailed}},
        {"erase-fails", {}, {}},
        {"write-fails=1", {}, {DownloadFailed}},
        {"write-fails=3", {}, {DownloadFailed}},
        {"write-short=2", {}, {DownloadFailed}},
        {"no-erase", {}, {DownloadFailed}}, // the old contents show through as a bad write
    };
    const auto image = environment.write("image.bin", PatternBytes(40000));
    for (const Case &c : cases) {
        // Needed for "no-erase": programming NOR flash can only turn 1 bits into 0, so on a blank
        // chip the skipped erase would go unnoticed.
        environment.write("chip.bin", PatternBytes(262144, 7)); // old contents an erase would clear
        environment.set("RK4500_SIM_FAULTS", c.faults);
        port.messages.clear();
        sink.events.clear();
        EXPECT_EQ(downloadMain(image), 0) << c.faults;
        EXPECT_EQ(port.texts(), c.mainMessages) << c.faults;
        // Checked before the dialog runs, since its events go to the same sink.
        EXPECT_EQ(sink.events.back(), "text Download Fail") << c.faults;

        port.messages.clear();
        EXPECT_EQ(downloadDialog(image), 0) << c.faults;
        // The dialog puts the reason on a second line, so only the first lines are compared; the
        // main worker's texts above are compared whole.
        EXPECT_EQ(firstLines(port.texts()), c.dialogMessages) << c.faults;
        for (const auto &message : port.messages) {
            EXPECT_EQ(message.caption, "Error");
            EXPECT_EQ(message.icon, vox::MessageIcon::Error);
        }
    }
    // Every failure closed the programmer: a clean download works straight away.
    environment.unset("RK4500_SIM_FAULTS");
    EXPECT_NE(downloadMain(image), 0);
}

TEST_F(DownloadWorker, BadFilesAndAddressesFailWithoutTouchingTheChip)
{
    EXPECT_EQ(downloadMain(environment.folder() / "missing.bin"), 0);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"line Download Fail!", "text Download Fail"}));
    EXPECT_EQ(StatusText::build(StatusText::Head::Connected, 67108864, 0, StatusText::Tail::Failed),
              "Chip : HX3301 HID\r\nUSB Status : Connected\r\nFlash Type : SPI, Flash Size : 67108864"
              "\r\nInternal Data Size : 0 (bytes)\r\nOperation Status : Download Fail");
    EXPECT_EQ(downloadDialog(environment.folder()), 0) << "a folder is not an image";
    // Opening the simulated programmer creates the chip file, so its absence shows that neither
    // download got as far as the open.
    EXPECT_FALSE(std::filesystem::exists(environment.chipFile()));

    // The last chunk would run past the end of the 2M chip: refused before the erase.
    const auto image = environment.write("image.bin", PatternBytes(40000));
    // The start is 222145, so the image would end at 262145, one byte past the chip.
    EXPECT_EQ(downloadMain(image, 262144 - 39999), 0);
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_EQ(port.texts()[0].rfind("The image does not fit the chip on the programmer", 0), 0u);
    port.messages.clear();

    // The file shrinks under the worker: the short read fails both workers without a message.
    sink.afterFirstChunk = [&image] { std::filesystem::resize_file(image, 20000); };
    // Cut to 20000 bytes after the first chunk, the file has only 20000 - 16384 = 3616 bytes left
    // for the second, which should be a full 16384.
    EXPECT_EQ(downloadMain(image), 0);
    // The first run left the file short, so it is restored here. The hook is still set and
    // shortens it again for the dialog.
    environment.write("image.bin", PatternBytes(40000));
    EXPECT_EQ(downloadDialog(image), 0);
    EXPECT_EQ(sink.notifications.back(), Progress(16384, 40000));
    EXPECT_TRUE(port.messages.empty());
}

TEST_F(DownloadWorker, DialogMemoryTypesAndCancel)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    EXPECT_EQ(downloadDialog(image, 3), 0);
    EXPECT_TRUE(port.messages.empty()) << "an unknown memory type fails quietly";
    EXPECT_EQ(downloadDialog(image, DialogDownloadWorker::Nand), 0);
    EXPECT_EQ(port.texts(), std::vector<std::string>{SetInfoFailed + "\nReason: the simulated chip is SPI flash (code 5), not code 6"})
        << "the simulated chip is SPI only, and the driver says so";

    // Exit while the programmer is still being retried: no message, and the retries stop.
    port.messages.clear();
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    cancelAfterPauses = 30;
    // Built by hand because the test calls Run rather than DownloadFile, and calls it again on the
    // same worker after the cancel.
    DialogDownloadWorker worker(driver, port, sink, cancel, DialogDownloadWorker::Spi, 0, recordPause());
    EXPECT_FALSE(worker.Run(image));
    // The flag goes up during the thirtieth pause, so a length of exactly 30 shows that no further
    // pause was begun.
    EXPECT_EQ(pauses.size(), 30u) << "the wait is cut short as soon as Exit is pressed";
    EXPECT_TRUE(port.messages.empty());

    // The worker was given this same flag, so it has to be lowered first. The pause list is still
    // at its limit, so another recorded pause would raise it again.
    cancel = false;
    environment.unset("RK4500_SIM_FAULTS");
    // An empty path fails even with the programmer available; the next call shows that the worker
    // itself can still be used.
    EXPECT_FALSE(worker.Run(""));
    EXPECT_TRUE(worker.Run(image));
}

TEST_F(DownloadWorker, MainWindowStopsBetweenChunksWhenCancelled)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    // The flag goes up inside the progress report, so the worker meets it before its second chunk.
    sink.afterFirstChunk = [this] { cancel = true; };
    MainDownloadWorker worker(driver, port, sink, {0, vox::FlashSize::Mbit64, &cancel}, recordPause());
    EXPECT_FALSE(worker.DownloadFile(image));
    EXPECT_EQ(sink.notifications.back(), Progress(16384, 40000)) << "no chunk after the cancel";
    // The status travels as values: the 64M selection, the file's size, the failed tail.
    DownloadStatus expected{StatusText::Head::Connected, 67108864, 40000, StatusText::Tail::Failed,
                            "Reason: stopped by the user"};
    expected.chipName = "Simulated SPI NOR";
    // The chip's own size in bits, 262144 × 8, kept beside the 64M selection of 67108864 rather
    // than replacing it.
    expected.chipBits = 2097152;
    EXPECT_EQ(sink.statuses.back(), expected);
    EXPECT_TRUE(port.messages.empty());
}
