/*
 * Drives the download dialog against a simulated programmer and checks its labels, its messages
 * and the bytes that reach the chip file. A test sets up the simulator through environment
 * variables, builds the dialog from services(), calls PrepareDownload and only then exec(), which
 * blocks until the dialog closes. The result of exec() tells how the dialog ended, Succeeded()
 * whether the write worked, and port.messages what the user was told.
 */
#include "burner/controls/ctextprogressctrl.h"
#include "burner/download/cusbdownloaddlg.h"
#include "tests/burner/window/windowfixture.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;

namespace {

class ProgressDialog : public ::testing::Test, protected qb::test::WindowFixture
{
protected:
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    // The name must be the object name of a QLabel in the dialog: findChild gives null for an
    // unknown one, and text() would then dereference it.
    QString field(C_USBDownloadDlg &dialog, const char *name) { return dialog.findChild<QLabel *>(name)->text(); }
};

TEST_F(ProgressDialog, WritesTheFileFromTheStartAddressAndEndsWithOk)
{
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(40000));
    C_USBDownloadDlg dialog(services());
    EXPECT_EQ(dialog.windowTitle(), "Запись");
    ASSERT_TRUE(dialog.PrepareDownload(0, packed.string(), 0x1000));
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_TRUE(dialog.Succeeded());
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(dialog.windowTitle(), "Downloading file...");
    EXPECT_EQ(field(dialog, "fileName"), "Reading the chip back...") << "the write is read back";
    EXPECT_EQ(field(dialog, "total"), "40000");
    EXPECT_EQ(field(dialog, "sent"), "40000");
    EXPECT_EQ(field(dialog, "remaining"), "0");
    EXPECT_EQ(dialog.findChild<CTextProgressCtrl *>("progress")->DisplayedText(), "100%");

    const std::vector<std::uint8_t> chip = ReadBytes(environment.chipFile());
    // Stops here on a short chip file, since the iterators below would run past its end: the range
    // is bytes 4096 to 44095, so 44096 bytes are needed.
    ASSERT_GE(chip.size(), 0x1000u + 40000);
    EXPECT_EQ(std::vector<std::uint8_t>(chip.begin() + 0x1000, chip.begin() + 0x1000 + 40000), PatternBytes(40000));
}

TEST_F(ProgressDialog, FailuresEndWithOkAndNoSuccess)
{
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(40000));
    // The driver's reason stands under each message.
    struct Case { int memoryType; std::string faults; std::vector<std::string> messages; };
    // Memory type 7 yields no message at all, yet the run must still count as failed.
    const std::vector<Case> cases = {
        {0, "write-fails=2", {"USB device download fail.\nReason: the simulated write fails"}},
        {0, "unplugged", {"USB device open failed.\nReason: the simulated programmer is unplugged"}},
        // the simulated chip takes SPI only
        {1, "", {"Set flash information failed.\nReason: the simulated chip is SPI flash (code 5), not code 4"}},
        {7, "", {}},
    };
    for (const Case &c : cases) {
        environment.set("RK4500_SIM_FAULTS", c.faults);
        // The port outlives each dialog, so messages of the previous case would otherwise be
        // compared with this one.
        port.messages.clear();
        C_USBDownloadDlg dialog(services());
        ASSERT_TRUE(dialog.PrepareDownload(c.memoryType, packed.string(), 0));
        // A failed download is also Accepted, so only Succeeded() tells it from a good one.
        EXPECT_EQ(dialog.exec(), QDialog::Accepted) << c.faults;
        // Delivers events still queued when exec() returned, so that a late message is seen by the
        // checks below.
        QCoreApplication::processEvents();
        EXPECT_FALSE(dialog.Succeeded()) << c.faults;
        EXPECT_EQ(port.texts(), c.messages) << c.faults;
    }
}

TEST_F(ProgressDialog, ExitWhileRetryingAnUnpluggedProgrammerCancelsQuietly)
{
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(100));
    C_USBDownloadDlg dialog(services());
    ASSERT_TRUE(dialog.PrepareDownload(0, packed.string(), 0));
    // The worker waits between two attempts to open the programmer until Exit is pressed.
    std::atomic<bool> exitPressed{false};
    onPause = [&] {
        while (!exitPressed)
            std::this_thread::yield();
    };
    // The click waits for the worker in a nested event loop, where a timer lets the worker go
    // on: it then finds the cancel flag already set.
    QTimer exitWhenRetrying;
    QObject::connect(&exitWhenRetrying, &QTimer::timeout, [&] {
        if (pauses == 0)
            return;
        // Stopped before the click, because the click's nested event loop would fire this timer
        // again and press Exit a second time.
        exitWhenRetrying.stop();
        // Must be armed before the click: the click does not return until the worker ends, and the
        // worker spins until this flag is set.
        QTimer::singleShot(1, [&] { exitPressed = true; });
        QTest::mouseClick(dialog.findChild<QPushButton *>("exit"), Qt::LeftButton);
    });
    exitWhenRetrying.start(1);
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_FALSE(dialog.IsWorkerRunning());
    QCoreApplication::processEvents();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_FALSE(dialog.Succeeded());
    EXPECT_EQ(pauses, 1); // it stopped at the first wait
}

// Exit while the programmer hangs in its erase: the dialog closes within 5 s, says the module may
// be partly written, and leaves the call to finish on its own.
TEST_F(ProgressDialog, ExitDoesNotWaitForAHungProgrammer)
{
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(100));
    environment.set("RK4500_SIM_FAULTS", "erase-slow=7000");
    C_USBDownloadDlg dialog(services());
    ASSERT_TRUE(dialog.PrepareDownload(0, packed.string(), 0));
    QElapsedTimer clock;
    QTimer::singleShot(500, [&] {
        // Started at the click, so the 5 s limit covers only the closing and not the 500 ms before
        // it.
        clock.start();
        dialog.findChild<QPushButton *>("exit")->click();
    });
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_TRUE(dialog.WorkerLeftRunning());
    EXPECT_FALSE(dialog.Succeeded());
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find("may be partly written"), std::string::npos);
    // The clock started about 500 ms into the run, so a 7000 ms erase ends near 6500 on it;
    // waiting until 7500 leaves about a second to spare. With 4000 ms elapsed, the sleep is 3500
    // ms. Without it the dialog and the fixture would go while the worker is still in its call.
    std::this_thread::sleep_for(std::chrono::milliseconds(7500 - clock.elapsed())); // the erase ends by itself
}

TEST_F(ProgressDialog, MissingDriverIsReportedBeforeTheDialogShows)
{
    // A folder without the driver library, so that loading it fails.
    driverFolder = environment.folder();
    C_USBDownloadDlg dialog(services());
    // packed.bin is never created, yet both messages are about the driver and none about the file.
    EXPECT_FALSE(dialog.PrepareDownload(0, "packed.bin", 0));
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"Load libHX3301HidDriver.so failure!!!", "USB initialize fail!!!"}));
}

} // namespace
