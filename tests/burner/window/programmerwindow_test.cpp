// The window's programmer items: choosing the programmer, reading the chip into a file, the
// read-back after a download, and what the window says while it retries, erases and stops.
#include "burner/download/cprogrammerdlg.h"
#include "burner/download/cquickburnerdlg.h"
#include "burner/driver/cusbcmd.h"
#include "burner/driver/programmerconfig.h"
#include "tests/burner/window/windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;

namespace {

class ProgrammerWindow : public ::testing::Test, protected qb::test::WindowFixture
{
protected:
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    void click(const char *button) { child<QPushButton>(button)->click(); }
    void trigger(const char *item) { child<QAction>(item)->trigger(); }
    std::string statusLine() { return child<QLabel>("statusLine")->text().toStdString(); }
    // Connects, then sets the simulated faults for the download alone.
    void startDownload(const std::filesystem::path &image, const std::string &faults = {})
    {
        child<QComboBox>("flashSize")->setCurrentText("2M");
        click("connect");
        environment.set("RK4500_SIM_FAULTS", faults);
        child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
        port.messages.clear();
        click("download");
    }
    void waitForTheWorker()
    {
        waitUntil([this] { return !window().IsDownloadRunning(); });
        QCoreApplication::processEvents(); // the worker's last posted reports
    }
    std::string log()
    {
        std::ifstream stream(logFile());
        std::stringstream text;
        text << stream.rdbuf();
        return text.str();
    }
};

// Presses Test and answers what the dialog says.
std::string TestChoice(C_ProgrammerDlg &dialog)
{
    dialog.findChild<QPushButton *>("programmerTest")->click();
    return dialog.findChild<QLabel *>("programmerResult")->text().toStdString();
}

// Runs `script` on the programmer dialog once it is up.
void WhenTheDialogShows(const std::function<void(C_ProgrammerDlg &)> &script)
{
    QTimer::singleShot(0, [script] {
        auto *dialog = qobject_cast<C_ProgrammerDlg *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        script(*dialog);
    });
}

} // namespace

TEST_F(ProgrammerWindow, TheChosenProgrammerIsWhatTheNextConnectUses)
{
    environment.unset("RK4500_PROGRAMMER"); // a new user: nothing chosen
    window().show();
    child<QComboBox>("flashSize")->setCurrentText("2M");
    click("connect");
    ASSERT_EQ(port.messages.size(), 1u);
    const std::string &refused = port.messages[0].text;
    EXPECT_EQ(refused.rfind("Fail: connect to usb", 0), 0u) << refused;
    EXPECT_NE(refused.find("Reason: no programmer is chosen"), std::string::npos) << refused;
    EXPECT_NE(refused.find("Choose one with Programmer\u2026 in the window's context menu."), std::string::npos);

    const auto chip = environment.folder() / "my chip.bin";
    std::string tested;
    WhenTheDialogShows([&](C_ProgrammerDlg &dialog) {
        auto *list = dialog.findChild<QListWidget *>("programmerList");
        EXPECT_EQ(list->currentRow(), 0) << "the simulated chip for a new user";
        EXPECT_TRUE(list->item(0)->text().startsWith("Simulated chip"));
        dialog.findChild<QLineEdit *>("programmerField")->setText(QString::fromStdString(chip.string()));
        tested = TestChoice(dialog);
        dialog.accept();
    });
    trigger("programmerItem");
    EXPECT_EQ(tested, "The programmer answered.");
    EXPECT_EQ(ProgrammerConfig::Saved(), "sim:" + chip.string());

    port.messages.clear();
    click("connect");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Connected"});
    EXPECT_EQ(std::filesystem::file_size(chip), 262144u);

    // Opened again, the dialog shows the saved choice; a choice that fails its test says why.
    WhenTheDialogShows([&](C_ProgrammerDlg &dialog) {
        EXPECT_EQ(dialog.findChild<QLineEdit *>("programmerField")->text().toStdString(), chip.string());
        environment.set("RK4500_SIM_FAULTS", "unplugged");
        tested = TestChoice(dialog);
        dialog.reject();
    });
    trigger("programmerItem");
    EXPECT_EQ(tested, "No answer: the simulated programmer is unplugged");
    EXPECT_EQ(ProgrammerConfig::Saved(), "sim:" + chip.string());
}

TEST_F(ProgrammerWindow, ADownloadIsReadBackAndAFlippedByteFailsIt)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    startDownload(image, "flip-byte=30000,open-fails=1");
    waitForTheWorker();
    EXPECT_EQ(statusLine(), "Download Fail!");
    const std::string status = window().StatusText();
    EXPECT_NE(status.find("Operation Status : Download Fail\r\nVerify failed at address 0x007530: chip 0x"),
              std::string::npos)
        << status;
    EXPECT_TRUE(port.messages.empty());

    // The session's log has the retry, the read-back and its finding.
    const std::string text = log();
    for (const char *line : {"Opening the programmer: try 2 of 20", "Reading the chip back...",
                             "Download Fail: Verify failed at address 0x007530"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

TEST_F(ProgrammerWindow, ReadChipToFileSavesWhatTheChipHolds)
{
    environment.write("chip.bin", PatternBytes(262144, 5));
    child<QComboBox>("flashSize")->setCurrentText("2M");
    const auto output = environment.folder() / "read.bin";
    port.saveAnswers.push_back(output.string());
    trigger("readChipItem");
    waitForTheWorker();
    EXPECT_EQ(ReadBytes(output), PatternBytes(262144, 5));
    EXPECT_EQ(statusLine(), "Chip read: 262144 bytes in read.bin");
    EXPECT_EQ(port.saveFilters, std::vector<std::string>{"BIN Files(*.bin)|*.bin||"});

    environment.set("RK4500_SIM_FAULTS", "unplugged");
    port.saveAnswers.push_back(output.string());
    trigger("readChipItem");
    waitForTheWorker();
    EXPECT_EQ(statusLine(), "Read chip fail!");
    EXPECT_EQ(port.texts(),
              std::vector<std::string>{"Read chip fail.\nThe programmer did not open: the simulated programmer is unplugged"});
    EXPECT_EQ(ReadBytes(output), PatternBytes(262144, 5)) << "the earlier file stays whole";
}

TEST_F(ProgrammerWindow, StoppingDuringTheEraseSaysWhatItWaitsFor)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    window().show();
    startDownload(image, "erase-slow=1500");
    waitUntil([&] { return statusLine() == "Erasing the flash..."; });
    // Nothing that changes the download can be used while it runs.
    EXPECT_FALSE(child<QComboBox>("flashSize")->isEnabled());
    EXPECT_FALSE(child<QAction>("programmerItem")->isEnabled());
    EXPECT_FALSE(child<QAction>("readChipItem")->isEnabled());

    std::vector<std::string> lines;
    port.confirmAnswers = {true};
    QTimer::singleShot(1, [&] { lines.push_back(statusLine()); });
    window().close();
    EXPECT_FALSE(window().IsDownloadRunning());
    EXPECT_FALSE(window().WorkerLeftRunning()) << "the erase ended in time";
    EXPECT_EQ(lines, std::vector<std::string>{"Stopping after the erase\u2026"});
    EXPECT_TRUE(child<QComboBox>("flashSize")->isEnabled());
}

// A programmer that does not come back from its erase does not keep the window: it closes
// within 5 s, says that the module may be partly written, and leaves the call to finish.
TEST_F(ProgrammerWindow, TheWindowClosesWithinFiveSecondsWhateverTheProgrammerDoes)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    window().show();
    startDownload(image, "erase-slow=7000");
    waitUntil([&] { return statusLine() == "Erasing the flash..."; });
    port.confirmAnswers = {true};
    QElapsedTimer clock;
    clock.start();
    window().close();
    EXPECT_LT(clock.elapsed(), 5000);
    EXPECT_FALSE(window().isVisible());
    EXPECT_TRUE(window().WorkerLeftRunning());
    ASSERT_FALSE(port.messages.empty());
    EXPECT_NE(port.messages.back().text.find("may be partly written"), std::string::npos);
    EXPECT_NE(log().find("did not stop in time"), std::string::npos);
    // The call left running ends by itself and touches nothing of the window.
    std::this_thread::sleep_for(std::chrono::milliseconds(7500 - clock.elapsed()));
}

TEST_F(ProgrammerWindow, BrowseStartsInTheFolderLastUsed)
{
    const auto image = environment.write("image.bin", PatternBytes(10));
    port.openAnswers.push_back(vox::FileChoice::chosen({image.string()}));
    click("browse");
    EXPECT_TRUE(port.startFolders.empty()) << "nothing used yet";
    m_window.reset(); // the folder outlives the window
    port.openAnswers.push_back(vox::FileChoice::cancelled());
    click("browse");
    EXPECT_EQ(port.startFolders, std::vector<std::string>{environment.folder().string()});
}

TEST_F(ProgrammerWindow, ACloseQuestionGoesAwayWhenTheDownloadEndsMeanwhile)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    window().show();
    startDownload(image, "erase-slow=300");
    waitUntil([&] { return statusLine() == "Erasing the flash..."; });

    // The download ends while the question is up: it is taken back, and the window stays.
    port.confirmAnswers = {true};
    port.whileAsking = [&] { waitUntil([&] { return !window().IsDownloadRunning(); }); };
    window().close();
    EXPECT_TRUE(port.withdrawn);
    EXPECT_TRUE(window().isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(statusLine(), "Download OK");
}

// flashrom's own example chip matches several definitions: Test offers them under Chip, and the
// one chosen is tested and saved with the programmer.
TEST_F(ProgrammerWindow, TheDialogNamesTheChipWhenSeveralDefinitionsMatch)
{
    const auto dummy = environment.write("dummy.bin", std::vector<std::uint8_t>(8 * 1024 * 1024, 0xFF));
    C_USBCmd driver(driverFolder);
    C_ProgrammerDlg dialog(driver, port);
    auto *list = dialog.findChild<QListWidget *>("programmerList");
    const auto found = list->findItems("flashrom's emulated chip", Qt::MatchStartsWith);
    if (found.isEmpty())
        GTEST_SKIP() << "this driver was built without flashrom";
    list->setCurrentItem(found.front());
    dialog.findChild<QLineEdit *>("programmerField")->setText(QString::fromStdString("emulate=MX25L6436,image=" + dummy.string()));
    EXPECT_EQ(TestChoice(dialog), "Several chips match: choose one under Chip and test again.");
    auto *chip = dialog.findChild<QComboBox *>("programmerChip");
    ASSERT_GE(chip->count(), 2);
    EXPECT_EQ(chip->currentText(), "MX25L6405");
    EXPECT_EQ(TestChoice(dialog), "The programmer answered.");
    dialog.accept();
    EXPECT_EQ(ProgrammerConfig::Saved(), "flashrom:dummy:emulate=MX25L6436,image=" + dummy.string());
    EXPECT_EQ(ProgrammerConfig::SavedChip(), "MX25L6405");
}
