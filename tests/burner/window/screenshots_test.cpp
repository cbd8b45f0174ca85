// Pictures of the window and the progress dialog for people to look at. Runs only when
// QB_SCREENSHOT_DIR names a folder (scripts/screenshots.sh sets it and runs this under Xvfb).
#include "burner/download/cquickburnerdlg.h"
#include "burner/download/cusbdownloaddlg.h"
#include "tests/burner/window/windowfixture.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qb;
using qb::test::PatternBytes;

namespace {

class Screenshots : public ::testing::Test, protected qb::test::WindowFixture
{
protected:
    void SetUp() override
    {
        const char *folder = std::getenv("QB_SCREENSHOT_DIR");
        if (!folder)
            GTEST_SKIP() << "QB_SCREENSHOT_DIR is not set";
        m_folder = folder;
        environment.set("RK4500_SIM_SIZE", "2M");
    }

    void save(QWidget &widget, const std::string &name)
    {
        QCoreApplication::processEvents();
        const QString path = QString::fromStdString((m_folder / (name + ".png")).string());
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    std::filesystem::path m_folder;
};

TEST_F(Screenshots, QuickBurner)
{
    QuickBurnerServices realTime = services();
    realTime.eraseTimer = nullptr;
    realTime.pause = nullptr;
    CQuickBurnerDlg window(realTime);
    window.show();
    const auto click = [&](const char *name) { window.findChild<QPushButton *>(name)->click(); };
    const auto download = [&] {
        click("download");
        waitUntil([&] { return !window.IsDownloadRunning(); });
    };

    click("disconnect");
    save(window, "quickburner-disconnected");
    click("connect");
    save(window, "quickburner-connected");

    const auto image = environment.write("voice.vxproj.bin", PatternBytes(100000));
    window.SetFilePath(QString::fromStdString(image.string()));
    download();
    save(window, "quickburner-download-ok");

    environment.set("RK4500_SIM_FAULTS", "erase-fails");
    download();
    save(window, "quickburner-download-failed");
    environment.unset("RK4500_SIM_FAULTS");

    // The progress dialog half-way, with a chip as slow as a real one.
    environment.set("RK4500_SIM_TIMING", "realistic");
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(131072));
    C_USBDownloadDlg dialog(realTime, &window);
    ASSERT_TRUE(dialog.PrepareDownload(0, packed.string(), 0));
    QTimer::singleShot(1800, &dialog, [&] { save(dialog, "quickburner-progress-dialog"); });
    dialog.exec();
}

TEST_F(Screenshots, QuickBurnerPackWriter)
{
    settings->setValue("Audio File List/Count", 2);
    settings->setValue("Audio File List/File0", "/home/user/sounds/welcome.wav");
    settings->setValue("Audio File List/File1", "/home/user/sounds/goodbye.mp3");
    settings->setValue("Image File List/Count", 1);
    settings->setValue("Image File List/File0", "/home/user/pictures/logo.png");
    CQuickBurnerDlg window(services());
    window.show();
    window.ShowPackWriter();
    save(window, "quickburner-pack-writer");
}

} // namespace
