#include "burner/download/cquickburnerdlg.h"
#include "burner/pack/ui/packwriterpane.h"
#include "burner/controls/ccolorstatic.h"
#include "burner/controls/cpreviewwnd.h"
#include "common/programfolder.h"
#include "tests/audio/soundfixtures.h"
#include "tests/pack/packfixtures.h"
#include "tests/burner/window/windowfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <utility>
#include <set>

using namespace qb;
using qb::test::PatternBytes;
using qb::test::ReadBytes;

namespace {

const std::string Caption = "QBW Writer V1.0 (SPI Download Only)";

std::string expectedStatus(const std::string &head, std::uint32_t capacity, std::uint32_t size, const std::string &tail,
                           const std::string &note = {})
{
    return "Chip : HX3301 HID\r\nUSB Status : " + head + "\r\nFlash Type : SPI, Flash Size : " + std::to_string(capacity)
        + "\r\nInternal Data Size : " + std::to_string(size) + " (bytes)\r\nOperation Status : " + tail
        + (note.empty() ? "" : "\r\n" + note);
}

// The same once the programmer is open: the 2M simulated chip named, its size beside the choice.
std::string onChip(std::string status)
{
    status.replace(status.find("HX3301 HID"), 10, "Simulated SPI NOR");
    status.insert(status.find("\r\nInternal Data Size"), ", Chip Size : 2097152");
    return status;
}

class QuickBurnerWindow : public ::testing::Test, protected qb::test::WindowFixture
{
protected:
    void SetUp() override { environment.set("RK4500_SIM_SIZE", "2M"); }

    void click(const char *button) { QTest::mouseClick(child<QPushButton>(button), Qt::LeftButton); }
    void selectFlashSize(const char *name) { child<QComboBox>("flashSize")->setCurrentText(name); }
    std::string statusLine() { return child<QLabel>("statusLine")->text().toStdString(); }
    int bar() { return child<QProgressBar>("progress")->value(); }

    // The pack writer's Write, waited for to its end.
    void write()
    {
        click("write");
        waitUntil([this] { return !window().IsWriteRunning(); });
    }

    // Connect, choose `image` and download it; waits for the worker to end.
    void download(const std::filesystem::path &image, const char *flashSize = "2M")
    {
        selectFlashSize(flashSize);
        click("connect");
        child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
        port.messages.clear();
        click("download");
        waitUntil([this] { return !window().IsDownloadRunning(); });
        QCoreApplication::processEvents(); // the worker's last posted reports
    }
};

TEST_F(QuickBurnerWindow, StartsWithThirtyTwoMegabitsAnEmptyFileAndDownloadDisabled)
{
    window().show();
    EXPECT_EQ(window().windowTitle(), "PX-40 Message Upload ");
    EXPECT_EQ(window().size(), QSize(450, 380));
    EXPECT_EQ(window().pos(), QPoint(0, 0));
    EXPECT_EQ(child<QComboBox>("flashSize")->currentText(), "32M");
    EXPECT_EQ(child<QComboBox>("flashSize")->count(), 6);
    EXPECT_TRUE(child<QLineEdit>("filePath")->text().isEmpty());
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());
    EXPECT_EQ(child<QPushButton>("connect")->text(), "Подлючить");
    EXPECT_FALSE(child<QPushButton>("write")->isVisible()); // the pack writer's pane is out of view
    EXPECT_TRUE(port.messages.empty());
}

// Lists filled in an earlier run, the pane out of view: no key press and no stray Write erases
// the module, and neither does Enter on Download.
TEST_F(QuickBurnerWindow, EnterNeverErasesTheModule)
{
    const auto image = environment.write("image.bin", PatternBytes(1000));
    const auto module = PatternBytes(256 * 1024, 7); // what the 2M chip holds now
    environment.write("chip.bin", module);
    settings->setValue("Audio File List/Count", 1);
    settings->setValue("Audio File List/File0", QString::fromStdString(image.string()));
    window().show();
    QSignalSpy write(window().findChild<PackWriterPane *>(), &PackWriterPane::writeRequested);
    EXPECT_FALSE(child<QPushButton>("write")->isDefault());
    EXPECT_FALSE(child<QPushButton>("write")->autoDefault());
    EXPECT_FALSE(child<QPushButton>("download")->autoDefault());

    for (const char *name : {"filePath", "flashSize", "statusText"}) {
        auto *widget = child<QWidget>(name);
        widget->setFocus();
        QTest::keyClick(widget, Qt::Key_Return);
        QTest::keyClick(widget, Qt::Key_Enter);
    }
    window().OnWrite();
    EXPECT_EQ(write.count(), 0);
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);

    // Connected, with a file chosen: Enter on the focused Download button downloads nothing.
    click("connect");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    child<QPushButton>("download")->setFocus();
    QTest::keyClick(child<QPushButton>("download"), Qt::Key_Return);
    EXPECT_FALSE(window().IsDownloadRunning());
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);
    EXPECT_TRUE(statusLine().empty()) << "no download started";
}

TEST_F(QuickBurnerWindow, ConnectShowsTheSelectedCapacity)
{
    for (const auto &[size, capacity] : std::vector<std::pair<const char *, std::uint32_t>>{{"2M", 2097152},
                                                                                             {"64M", 67108864}}) {
        selectFlashSize(size);
        port.messages.clear();
        click("connect");
        // The 2M chip with 64M chosen: Connect says so.
        const std::string mismatch = capacity == 2097152
            ? ""
            : "The chip on the programmer (Simulated SPI NOR) holds 2M, less than the 64M chosen: an image larger "
              "than the chip is refused before anything is erased.";
        ASSERT_EQ(port.texts(), std::vector<std::string>{mismatch.empty() ? "Connected" : "Connected\r\n\r\n" + mismatch});
        EXPECT_EQ(port.messages[0].caption, Caption);
        EXPECT_EQ(window().StatusText(), onChip(expectedStatus("Connected", capacity, 0, "Connected", mismatch)));
        // Five lines on screen, and the mismatch under them.
        const QStringList lines = child<QPlainTextEdit>("statusText")->toPlainText().split('\n');
        ASSERT_EQ(lines.size(), mismatch.empty() ? 5 : 6);
        EXPECT_EQ(lines[2], "Flash Type : SPI, Flash Size : " + QString::number(capacity) + ", Chip Size : 2097152");
        EXPECT_TRUE(child<QPushButton>("download")->isEnabled());
    }
}

TEST_F(QuickBurnerWindow, ConnectFailsWithTheProgrammerUnplugged)
{
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    click("connect");
    EXPECT_EQ(port.texts(), std::vector<std::string>{
                                "Fail: connect to usb\r\nMake sure device is plugged in and on-line chip is correct"
                                "\r\n\r\nReason: the simulated programmer is unplugged"});
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());
    EXPECT_EQ(window().StatusText(), expectedStatus("Disconnected", 0, 0, "Disconnected",
                                                    "Reason: the simulated programmer is unplugged"));

    // A failed open after a good one leaves the window disconnected, Download greyed.
    environment.unset("RK4500_SIM_FAULTS");
    click("connect");
    EXPECT_TRUE(child<QPushButton>("download")->isEnabled());
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    click("connect");
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());
    EXPECT_NE(window().StatusText().find("USB Status : Disconnected"), std::string::npos);
}

TEST_F(QuickBurnerWindow, DisconnectWithoutConnect)
{
    selectFlashSize("64M");
    click("disconnect");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Disconnect"});
    EXPECT_EQ(window().StatusText(), expectedStatus("Disconnected", 0, 0, "Disconnected"));
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());

    click("connect");
    click("disconnect");
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());
}

TEST_F(QuickBurnerWindow, DownloadChecksRefuseBeforeAnythingStarts)
{
    const auto exact = environment.write("exact.bin", PatternBytes(262144));
    const auto over = environment.write("over.bin", PatternBytes(262145));
    struct Case { std::string path; std::string message; };
    const std::vector<Case> cases = {
        {"", "Pls choose a bin file!"},
        {(environment.folder() / "missing.bin").string(), "Bin file not found!"},
        {over.string(), "Bin file too big to fit in SPI flash!"},
    };
    for (const Case &c : cases) {
        selectFlashSize("2M");
        click("connect");
        child<QLineEdit>("filePath")->setText(QString::fromStdString(c.path));
        port.messages.clear();
        click("download");
        EXPECT_EQ(port.texts(), std::vector<std::string>{c.message}) << c.path;
        EXPECT_FALSE(window().IsDownloadRunning());
        EXPECT_TRUE(statusLine().empty());
    }
    download(exact); // a file that fills the flash exactly is accepted
    EXPECT_EQ(statusLine(), "Download OK");
    EXPECT_EQ(ReadBytes(environment.chipFile()), PatternBytes(262144));
}

TEST_F(QuickBurnerWindow, DownloadWritesTheChipAndKeepsDownloadEnabled)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    QSignalSpy finished(&window(), &CQuickBurnerDlg::downloadFinished);
    selectFlashSize("2M");
    click("connect");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    port.messages.clear();
    click("download");
    // While it runs, nothing can start a second download on the programmer.
    for (const char *button : {"connect", "disconnect", "browse", "download"})
        EXPECT_FALSE(child<QPushButton>(button)->isEnabled()) << button;
    waitUntil([&] { return finished.count() == 1; });

    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(statusLine(), "Download OK");
    EXPECT_EQ(window().StatusText(),
              onChip(expectedStatus("Connected", 2097152, 40000, "Download OK", "Verified: 40000 bytes match")));
    EXPECT_EQ(bar(), 100) << "done is shown as done";
    std::vector<std::uint8_t> chip = ReadBytes(environment.chipFile());
    chip.resize(40000);
    EXPECT_EQ(chip, PatternBytes(40000));
    for (const char *button : {"connect", "disconnect", "browse", "download"})
        EXPECT_TRUE(child<QPushButton>(button)->isEnabled()) << button;
}

TEST_F(QuickBurnerWindow, InjectedFaultsFailWithTheirMessages)
{
    const auto image = environment.write("image.bin", PatternBytes(40000));
    // Each failure shows the driver's reason under the status text.
    // The chip is known once the programmer has taken the flash information.
    struct Case { std::string faults; std::vector<std::string> messages; std::string reason; bool chipKnown; };
    const std::vector<Case> cases = {
        {"unplugged", {"USB device open failed."}, "the simulated programmer is unplugged", false},
        {"set-info-fails", {"Set flash information failed."}, "the simulated programmer refuses the flash information", false},
        {"erase-fails", {}, "the simulated erase fails", true},
        {"no-erase", {}, "verify failed: the chip was not erased at 0", true},
        {"write-fails=2", {}, "the simulated write fails", true},
        {"write-short=3", {}, "only 3616 of 7232 bytes reached the chip at address 32768", true},
    };
    // The chip holds another image first, so that a skipped erase shows.
    download(environment.write("other.bin", PatternBytes(40000, 2)));
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    for (const Case &c : cases) {
        // Connected first: the fault is the download's.
        click("connect");
        environment.set("RK4500_SIM_FAULTS", c.faults);
        port.messages.clear();
        click("download");
        waitUntil([this] { return !window().IsDownloadRunning(); });
        QCoreApplication::processEvents();
        environment.unset("RK4500_SIM_FAULTS");
        EXPECT_EQ(port.texts(), c.messages) << c.faults;
        for (const auto &message : port.messages)
            EXPECT_EQ(message.caption, "Error");
        EXPECT_EQ(statusLine(), "Download Fail!") << c.faults;
        const std::string failed = expectedStatus("Connected", 2097152, 40000, "Download Fail", "Reason: " + c.reason);
        EXPECT_EQ(window().StatusText(), c.chipKnown ? onChip(failed) : failed) << c.faults;
        EXPECT_TRUE(child<QPlainTextEdit>("statusText")->toPlainText().endsWith(QString::fromStdString(c.reason)));
        EXPECT_EQ(bar(), 0);
    }
}

TEST_F(QuickBurnerWindow, MissingDriverStopsTheDownloadBeforeItStarts)
{
    driverFolder = environment.folder();
    const auto image = environment.write("image.bin", PatternBytes(100));
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    click("download"); // disabled: nothing happens
    EXPECT_TRUE(port.messages.empty());
    click("connect");
    port.messages.clear();
    window().OnDownload();
    EXPECT_EQ(port.texts(), (std::vector<std::string>{"Load libHX3301HidDriver.so failure!!!", "USB initialize fail!!!"}));
    EXPECT_EQ(port.messages[1].caption, "Error");
    EXPECT_EQ(port.messages[1].icon, vox::MessageIcon::Error);
    EXPECT_FALSE(window().IsDownloadRunning());
}

// The whole chip at once tells nothing of how far it is: the bar says busy, not a guess, and
// shows 100 after "Download OK".
TEST_F(QuickBurnerWindow, AWholeChipEraseShowsABusyBarNotAGuess)
{
    const auto image = environment.write("image.bin", PatternBytes(50000));
    window().findChild<QAction *>("eraseWholeChipItem")->setChecked(true);
    environment.set("RK4500_SIM_FAULTS", "erase-slow=300");
    selectFlashSize("2M");
    click("connect");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    click("download");
    EXPECT_TRUE(waitUntil([this] { return child<QProgressBar>("progress")->maximum() == 0; }));
    EXPECT_TRUE(waitUntil([this] { return !window().IsDownloadRunning(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(child<QProgressBar>("progress")->maximum(), 100);
    EXPECT_EQ(bar(), 100);
    EXPECT_EQ(statusLine(), "Download OK");
    EXPECT_TRUE(settings->value("Download/EraseWholeChip").toBool()) << "the choice is kept";
}

TEST_F(QuickBurnerWindow, ProgressNotificationsSetThePercentage)
{
    const auto image = environment.write("image.bin", PatternBytes(100));
    std::vector<int> bars;
    QObject::connect(child<QProgressBar>("progress"), &QProgressBar::valueChanged, [&](int value) { bars.push_back(value); });
    download(image);
    // Erase: the one block it covers, 100, back to 0 for writing; the one chunk: 100; the
    // read-back from 0 to 100; the end stays at 100.
    EXPECT_EQ(bars, (std::vector<int>{100, 0, 100, 0, 100}));
}

TEST_F(QuickBurnerWindow, WithoutAConverterLibraryStartUpStopsAndNothingHasASize)
{
    converterFolder = environment.folder();
    settings->setValue("Audio File List/Count", 1);
    settings->setValue("Audio File List/File0", "/sounds/a.wav");
    window();
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Load libPictureKit.so failure!!!"});
    EXPECT_EQ(port.messages[0].caption, "Error");
    EXPECT_EQ(child<QComboBox>("flashSize")->currentIndex(), -1);
    port.messages.clear();
    click("connect");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Choose a flash size first."});
    EXPECT_FALSE(child<QPushButton>("download")->isEnabled());
    port.messages.clear();
    window().OnDownload();
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Choose a flash size first."});
    // The unfilled pane does not overwrite the stored lists when the window goes.
    m_window.reset();
    EXPECT_EQ(settings->value("Audio File List/File0").toString(), "/sounds/a.wav");
}

TEST_F(QuickBurnerWindow, BrowsePutsTheChosenFileIntoTheField)
{
    const auto image = environment.write("image.bin", PatternBytes(10));
    port.openAnswers.push_back(vox::FileChoice::chosen({image.string()}));
    port.openAnswers.push_back(vox::FileChoice::cancelled());
    port.openAnswers.push_back(vox::FileChoice::chosen({(environment.folder() / "gone.rom").string()}));
    click("browse");
    EXPECT_EQ(child<QLineEdit>("filePath")->text().toStdString(), image.string());
    EXPECT_EQ(port.openFilters, std::vector<std::string>{"BIN Files(*.bin)|*.bin|Rom Files(*.rom)|*.rom||"});
    click("browse"); // cancelled: the field keeps its path
    EXPECT_EQ(child<QLineEdit>("filePath")->text().toStdString(), image.string());
    EXPECT_TRUE(port.messages.empty());
    click("browse");
    EXPECT_EQ(port.texts(), std::vector<std::string>{"File open fail!"});
}

TEST_F(QuickBurnerWindow, ClosingDuringADownloadAsksFirst)
{
    environment.set("RK4500_SIM_FAULTS", "unplugged");
    const auto image = environment.write("image.bin", PatternBytes(100));
    std::atomic<bool> release{false};
    onPause = [&] {
        while (!release)
            std::this_thread::yield();
    };
    selectFlashSize("2M");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    window().show();
    window().OnConnect(); // fails: the programmer is unplugged, but Download checks need no connection
    window().OnDownload();
    ASSERT_TRUE(window().IsDownloadRunning());
    waitUntil([&] { return pauses > 0; });

    port.messages.clear();
    port.confirmAnswers = {false};
    window().close();
    EXPECT_TRUE(window().isVisible());
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].caption, "Warning");
    EXPECT_EQ(port.questions[0].text, "A download is running. Stop it and close?");

    // Yes: the window waits for the worker, repainting; a timer there lets the worker go on,
    // and it finds the download cancelled at its next check.
    port.confirmAnswers = {true};
    QTimer::singleShot(1, [&] { release = true; });
    window().close();
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(window().IsDownloadRunning());
    EXPECT_EQ(pauses, 1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(port.messages.empty()); // stopping is not a failure to report
}

// Past the erase, the question says what stopping leaves on the module.
TEST_F(QuickBurnerWindow, ClosingAfterTheEraseWarnsOfAPartlyWrittenFlash)
{
    const auto image = environment.write("image.bin", PatternBytes(100000));
    selectFlashSize("2M");
    click("connect");
    environment.set("RK4500_SIM_FAULTS", "erase-slow=300");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    window().show();
    window().OnDownload();
    waitUntil([&] { return statusLine() == "Erasing the flash..."; });

    port.confirmAnswers = {true};
    window().close();
    ASSERT_EQ(port.questions.size(), 1u);
    EXPECT_EQ(port.questions[0].text, "A download is running. Stopping it now leaves the module's flash partly "
                                      "written: download the image again afterwards. Stop it and close?");
    EXPECT_FALSE(window().IsDownloadRunning());
}

TEST_F(QuickBurnerWindow, TheFileArgumentAndAboutBox)
{
    window().SetFilePath("/images/voice.bin");
    EXPECT_EQ(child<QLineEdit>("filePath")->text(), "/images/voice.bin");
    ASSERT_EQ(window().actions().size(), 5);
    EXPECT_EQ(window().actions()[0]->text(), "&About QuickBurner...");
    EXPECT_EQ(window().actions()[1]->text(), "&Programmer\u2026");
    EXPECT_EQ(window().actions()[1]->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
    EXPECT_EQ(window().actions()[2]->text(), "&Read chip to file\u2026");
    EXPECT_EQ(window().actions()[3]->text(), "&Erase the whole chip first");
    EXPECT_EQ(window().actions()[4]->text(), "Open &Log");
    // The whole window offers them, the status text and the file box too.
    EXPECT_EQ(child<QPlainTextEdit>("statusText")->actions(), window().actions());
    EXPECT_EQ(child<QPlainTextEdit>("statusText")->contextMenuPolicy(), Qt::ActionsContextMenu);
    window().actions()[0]->trigger();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_EQ(port.messages[0].caption, "About QuickBurner");
}

} // namespace

TEST_F(QuickBurnerWindow, PaneListsColourAndMemoryTypeAreSavedWhenTheWindowGoes)
{
    settings->setValue("Optional/Flash Type", 7); // no radio of the three
    window();
    auto *pane = window().findChild<PackWriterPane *>();
    port.openAnswers.push_back(vox::FileChoice::chosen({"/s/a.wav", "/s/b.mp3", "/s/c.wav"}));
    child<QPushButton>("audioAdd")->click(); // a b c, the last selected
    child<QPushButton>("audioUp")->click();  // a c b
    child<QPushButton>("audioDelete")->click(); // a b, the one before selected
    auto *audio = child<QListWidget>("audioList");
    ASSERT_EQ(audio->count(), 2);
    EXPECT_EQ(audio->item(1)->text(), "/s/b.mp3");
    EXPECT_EQ(audio->currentRow(), 0);
    child<QPushButton>("audioDown")->click(); // b a

    pane->setColorChooser([](const QColor &current, QWidget *) {
        EXPECT_EQ(current, QColor(255, 255, 255));
        return std::optional<QColor>(QColor(10, 20, 30));
    });
    child<QPushButton>("changeColor")->click();
    auto *swatch = child<C_ColorStatic>("colorSwatch");
    EXPECT_EQ(swatch->text(), "(10, 20, 30)");
    EXPECT_EQ(swatch->GetTextColor(), QColor(245, 235, 225));

    m_window.reset();
    EXPECT_EQ(settings->value("Optional/Background Color").toInt(), 1971210);
    EXPECT_EQ(settings->value("Optional/Flash Type").toInt(), 0);
    EXPECT_EQ(settings->value("Audio File List/Count").toInt(), 2);
    EXPECT_EQ(settings->value("Audio File List/File0").toString(), "/s/b.mp3");
    EXPECT_EQ(settings->value("Audio File List/File1").toString(), "/s/a.wav");
}

TEST_F(QuickBurnerWindow, WriteFromThePanePacksAndWritesTheChip)
{
    converterFolder = vox::ProgramFolder(); // the real converters
    environment.set("XDG_RUNTIME_DIR", environment.folder().string());
    qb::test::WriteToneWav(environment.folder() / "tone.wav");
    qb::test::WritePng(environment.folder() / "pic.png", 2, 2, std::vector<std::uint8_t>(16, 0x80));
    settings->setValue("Audio File List/Count", 1);
    settings->setValue("Audio File List/File0", QString::fromStdString((environment.folder() / "tone.wav").string()));
    settings->setValue("Image File List/Count", 1);
    settings->setValue("Image File List/File0", QString::fromStdString((environment.folder() / "pic.png").string()));
    window().show();
    window().ShowPackWriter();
    EXPECT_TRUE(child<QPushButton>("write")->isVisible());
    child<QLineEdit>("imageStart")->setText("10000");

    write(); // converts on a worker, then runs the progress dialog to its end

    EXPECT_EQ(port.texts(), std::vector<std::string>{});
    EXPECT_EQ(statusLine(), "Writing image files to flash success.");
    const auto packed = environment.folder() / "quickburner" / "PackedImageFile.bin";
    const std::vector<std::uint8_t> bytes = ReadBytes(packed);
    ASSERT_GT(bytes.size(), 0x10000u + 32768); // the picture lies at the image start address
    std::vector<std::uint8_t> chip = ReadBytes(environment.chipFile());
    chip.resize(bytes.size());
    EXPECT_EQ(chip, bytes);

    // The preview showed the picture exactly as it was packed (the chip's RGB565 pixels).
    const QImage preview = window().findChild<C_PreViewWnd *>()->GetImage().convertToFormat(QImage::Format_RGB16);
    ASSERT_EQ(preview.size(), QSize(128, 128));
    const std::size_t picture = 0x10000 + 2;
    for (int y = 0; y < 128; ++y)
        ASSERT_EQ(std::memcmp(preview.constScanLine(y), bytes.data() + picture + std::size_t(y) * 256, 256), 0) << y;

    // A packed image the chosen flash cannot hold from the audio start: refused, the chip kept.
    port.messages.clear();
    selectFlashSize("2M");
    child<QLineEdit>("imageStart")->setText("40000");
    write();
    ASSERT_EQ(port.messages.size(), 1u);
    EXPECT_NE(port.messages[0].text.find("does not fit in the 2M flash"), std::string::npos) << port.messages[0].text;
    std::vector<std::uint8_t> kept = ReadBytes(environment.chipFile());
    kept.resize(bytes.size());
    EXPECT_EQ(kept, bytes);

    // An odd address stops Write before anything is converted.
    port.messages.clear();
    child<QLineEdit>("audioStart")->setText("1001");
    child<QPushButton>("write")->click();
    EXPECT_EQ(port.texts(), std::vector<std::string>{"Audio start address can't be odd value."});
}

// Every erasing path of the window knows the chip: with the 2M chip and 64M chosen, Download and
// the pane's Write refuse what does not fit the chip before anything is erased, and the pane's
// Write is read back like a download.
TEST_F(QuickBurnerWindow, TheChipDecidesWhatFitsAndThePanesWriteIsReadBack)
{
    converterFolder = vox::ProgramFolder(); // the real converters
    environment.set("XDG_RUNTIME_DIR", environment.folder().string());
    qb::test::WriteToneWav(environment.folder() / "tone.wav");
    settings->setValue("Audio File List/Count", 1);
    settings->setValue("Audio File List/File0", QString::fromStdString((environment.folder() / "tone.wav").string()));
    const auto module = PatternBytes(262144, 7);
    environment.write("chip.bin", module);
    window().show();
    window().ShowPackWriter();

    download(environment.write("big.bin", PatternBytes(300000)), "64M");
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_EQ(port.texts()[0].rfind("The image does not fit the chip on the programmer: 300000 bytes", 0), 0u)
        << port.texts()[0];
    EXPECT_EQ(statusLine(), "Download Fail!");
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);

    port.messages.clear();
    child<QLineEdit>("audioStart")->setText("3F000");
    child<QLineEdit>("imageStart")->setText("3F000");
    write();
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_EQ(port.texts()[0].rfind("The image does not fit the chip on the programmer", 0), 0u) << port.texts()[0];
    EXPECT_EQ(statusLine(), "Writing image files to flash...");
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);

    port.messages.clear();
    child<QLineEdit>("audioStart")->setText("1000");
    child<QLineEdit>("imageStart")->setText("1000");
    environment.set("RK4500_SIM_FAULTS", "flip-byte=" + std::to_string(0x1000 + 50));
    write();
    ASSERT_EQ(port.texts().size(), 1u);
    EXPECT_NE(port.texts()[0].find("Verify failed at address 0x001032"), std::string::npos) << port.texts()[0];
    EXPECT_EQ(statusLine(), "Writing image files to flash...") << "no success";

    environment.unset("RK4500_SIM_FAULTS");
    port.messages.clear();
    write();
    EXPECT_TRUE(port.messages.empty());
    EXPECT_EQ(statusLine(), "Writing image files to flash success.");
    EXPECT_NE(window().StatusText().find("\r\nVerified: "), std::string::npos) << window().StatusText();
}

// No key alone erases or writes: the mnemonics of Download and Write do not press them; a click
// or Space on the focused button does.
TEST_F(QuickBurnerWindow, NoMnemonicStartsAnEraseOrAWrite)
{
    settings->setValue("Audio File List/Count", 1);
    settings->setValue("Audio File List/File0", "/sounds/a.wav");
    const auto image = environment.write("image.bin", PatternBytes(1000));
    const auto module = PatternBytes(256 * 1024, 7);
    environment.write("chip.bin", module);
    window().show();
    window().ShowPackWriter();
    QSignalSpy write(window().findChild<PackWriterPane *>(), &PackWriterPane::writeRequested);
    click("connect");
    child<QLineEdit>("filePath")->setText(QString::fromStdString(image.string()));
    child<QPushButton>("download")->setText(QStringLiteral("&Download")); // as if it had a mnemonic
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&window(), Qt::Key_D, Qt::AltModifier);
    QTest::sendKeyEvent(QTest::Click, &window(), Qt::Key(0x0417), QStringLiteral("з"), Qt::AltModifier); // of "&Записать"
    QTest::qWait(300); // a mnemonic's click would come 100 ms later
    EXPECT_EQ(write.count(), 0);
    EXPECT_FALSE(window().IsDownloadRunning());
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);

    child<QPushButton>("download")->setFocus();
    QTest::keyClick(child<QPushButton>("download"), Qt::Key_Space);
    EXPECT_TRUE(window().IsDownloadRunning()) << "Space on the focused button downloads";
    waitUntil([this] { return !window().IsDownloadRunning(); });
}

// The preview decodes through the picture converter, as Write does: a picture only Qt could read
// shows no picture but the converter's reason, since Write would fail on it.
TEST_F(QuickBurnerWindow, ThePreviewShowsWhatThePictureConverterMakes)
{
    converterFolder = vox::ProgramFolder(); // the real converters
    const auto qtOnly = environment.folder() / "qt-only.gif";
    QImage xpm(4, 4, QImage::Format_RGB32);
    xpm.fill(Qt::red);
    ASSERT_TRUE(xpm.save(QString::fromStdString(qtOnly.string()), "XPM"));
    ASSERT_FALSE(QImage(QString::fromStdString(qtOnly.string())).isNull()) << "Qt reads it";
    qb::test::WritePng(environment.folder() / "grey.png", 2, 1, {0x80, 0x80, 0x80, 0xFF, 0x80, 0x80, 0x80, 0xFF});
    settings->setValue("Image File List/Count", 2);
    settings->setValue("Image File List/File0", QString::fromStdString((environment.folder() / "grey.png").string()));
    settings->setValue("Image File List/File1", QString::fromStdString(qtOnly.string()));
    window();
    auto *preview = window().findChild<C_PreViewWnd *>();

    // A 2 × 1 picture: framed into 128 × 128 with its proportions kept, the bars in the background.
    ASSERT_EQ(preview->GetImage().size(), QSize(128, 128));
    EXPECT_EQ(preview->GetImage().pixelColor(64, 64), QColor(0x84, 0x82, 0x84)); // 0x80 grey as RGB565
    EXPECT_EQ(preview->GetImage().pixelColor(64, 2), QColor(255, 255, 255));
    EXPECT_TRUE(preview->Note().isEmpty());

    child<QListWidget>("imageList")->setCurrentRow(1);
    EXPECT_TRUE(preview->GetImage().isNull());
    EXPECT_TRUE(preview->Note().contains("qt-only.gif")) << preview->Note().toStdString();
}

namespace {

// The processor time the calling thread has used, in milliseconds.
struct WindowThreadClock
{
    static qint64 now()
    {
        timespec used{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
        return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
    }
    void start() { m_last = now(); }
    qint64 elapsed() const { return now() - m_last; }
    qint64 restart()
    {
        const qint64 at = now();
        return at - std::exchange(m_last, at);
    }
    qint64 m_last = 0;
};

} // namespace

// Write converts on a worker: the window thread never stops for long while a long stereo sound
// is converted and packed, and the bar follows the files converted. (The flash write after it
// loads the driver and opens the progress dialog on the window thread, as a download does.) A
// gap is the processor time the window thread spent between two turns of the test's event loop:
// on a machine busy with other work, waiting for a processor is no gap of ours.
// Under ThreadSanitizer every step runs many times slower: the sound is shorter, so that Write
// ends in time, and the window thread's gaps are not held to their limit.
#if defined(__SANITIZE_THREAD__)
constexpr int kLongSoundSeconds = 3;
constexpr bool kGapsTimed = false;
#else
constexpr int kLongSoundSeconds = 30;
constexpr bool kGapsTimed = true;
#endif

TEST_F(QuickBurnerWindow, TheWindowStaysLiveWhileWriteConverts)
{
    converterFolder = vox::ProgramFolder(); // the real converters
    environment.set("RK4500_SIM_SIZE", "4M");
    const auto sound = environment.folder() / "long.wav";
    const std::vector<std::int16_t> tone = vox::test::Tone(44100, kLongSoundSeconds, 440); // on this thread: 0.25 s or more
    vox::test::WritePcmWav(sound, 44100, {tone, tone});
    qb::test::WriteToneWav(environment.folder() / "short.wav");
    settings->setValue("Audio File List/Count", 2);
    settings->setValue("Audio File List/File0", QString::fromStdString(sound.string()));
    settings->setValue("Audio File List/File1", QString::fromStdString((environment.folder() / "short.wav").string()));
    window().show();
    window().ShowPackWriter();
    selectFlashSize("4M");

    WindowThreadClock clock;
    qint64 longestGap = 0;
    std::string gapBefore; // the status line after the longest gap
    std::set<int> barValues;
    QTimer tick; // the test's own event loop, every few milliseconds
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 gap = clock.restart();
        const bool converting = statusLine().empty() || statusLine().starts_with("Converting ")
            || statusLine() == "Packaging image files...";
        if (converting && gap > longestGap) {
            longestGap = gap;
            gapBefore = statusLine();
        }
    });
    QObject::connect(child<QProgressBar>("progress"), &QProgressBar::valueChanged,
                     [&](int value) { barValues.insert(value); });
    clock.start();
    tick.start(5);
    click("write"); // counted too: converting here would be one long gap
    longestGap = clock.elapsed();
    gapBefore = "Write";
    ASSERT_TRUE(window().IsWriteRunning());
    EXPECT_FALSE(child<QPushButton>("write")->isEnabled());
    EXPECT_FALSE(child<QPushButton>("connect")->isEnabled());
    waitUntil([this] { return !window().IsWriteRunning(); });
    tick.stop();

    EXPECT_EQ(port.texts(), std::vector<std::string>{});
    EXPECT_EQ(statusLine(), "Writing image files to flash success.");
    if (kGapsTimed) {
        EXPECT_LT(longestGap, 100) << "ms without events on the window thread, before \"" << gapBefore << '"';
    }
    EXPECT_TRUE(barValues.count(50) && barValues.count(100)) << "the bar after each of the two files";
    EXPECT_TRUE(child<QPushButton>("write")->isEnabled());
}

// Closing the window while Write converts stops it at the next file: nothing reaches the flash.
TEST_F(QuickBurnerWindow, ClosingWhileWriteConvertsStopsIt)
{
    converterFolder = vox::ProgramFolder(); // the real converters
    const auto module = PatternBytes(256 * 1024, 7);
    environment.write("chip.bin", module);
    const auto sound = environment.folder() / "long.wav";
    vox::test::WritePcmWav(sound, 44100, {vox::test::Tone(44100, 20, 440)});
    settings->setValue("Audio File List/Count", 3);
    for (const char *entry : {"Audio File List/File0", "Audio File List/File1", "Audio File List/File2"})
        settings->setValue(entry, QString::fromStdString(sound.string()));
    window().show();
    window().ShowPackWriter();
    click("write");
    ASSERT_TRUE(window().IsWriteRunning());
    window().close();
    EXPECT_FALSE(window().IsWriteRunning());
    EXPECT_FALSE(window().isVisible());
    EXPECT_EQ(ReadBytes(environment.chipFile()), module);
    EXPECT_EQ(port.texts(), std::vector<std::string>{});
}
