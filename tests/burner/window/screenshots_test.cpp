// Pictures of the window and the progress dialog for people to look at. Runs only when
// QB_SCREENSHOT_DIR names a folder (scripts/screenshots.sh sets it and runs this under Xvfb).
#include "burner/download/cprogrammerdlg.h"
#include "burner/download/cquickburnerdlg.h"
#include "burner/download/cusbdownloaddlg.h"
#include "burner/driver/cusbcmd.h"
#include "common/programfolder.h"
#include "tests/burner/window/windowfixture.h"
#include "tests/pack/packfixtures.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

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
        // Under the script's private /home, the settings the pictures name live in a user's folder.
        if (const char *projects = std::getenv("QB_SCREENSHOT_PROJECTS"))
            environment.set("XDG_CONFIG_HOME", (std::filesystem::path(projects).parent_path() / ".config").string());
    }

    void save(QWidget &widget, const std::string &name)
    {
        QCoreApplication::processEvents();
        const QString path = QString::fromStdString((m_folder / (name + ".png")).string());
        EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
    }

    // The image where a user keeps projects when the script gives such a folder (a private mount,
    // so the pictures show no test's temporary path), else in the test's own folder.
    std::filesystem::path userImage(const std::string &name, const std::vector<std::uint8_t> &bytes)
    {
        const char *projects = std::getenv("QB_SCREENSHOT_PROJECTS");
        if (!projects)
            return environment.write(name + ".vxproj.bin", bytes);
        const std::filesystem::path folder = std::filesystem::path(projects) / (name + ".vxproj");
        std::filesystem::create_directories(folder);
        const std::filesystem::path image = folder / (name + ".vxproj.bin");
        std::ofstream(image, std::ios::binary).write(reinterpret_cast<const char *>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return image;
    }

    std::filesystem::path m_folder;
};

TEST_F(Screenshots, QuickBurner)
{
    QuickBurnerServices realTime = services();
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

    const auto image = userImage("doorbell", PatternBytes(100000));
    window.SetFilePath(QString::fromStdString(image.string()));
    download();
    save(window, "quickburner-download-ok");

    environment.set("RK4500_SIM_FAULTS", "erase-fails");
    download();
    save(window, "quickburner-download-failed");
    environment.set("RK4500_SIM_FAULTS", "flip-byte=54321");
    download();
    save(window, "quickburner-verify-failed");

    // The count of tries while the programmer does not answer.
    environment.set("RK4500_SIM_FAULTS", "open-fails=4");
    QTimer::singleShot(2500, &window, [&] { save(window, "quickburner-opening-retry"); });
    download();
    environment.unset("RK4500_SIM_FAULTS");

    window.findChild<QComboBox *>("flashSize")->setCurrentText("2M"); // the simulated chip's size
    port.saveAnswers.push_back((environment.folder() / "chip-contents.bin").string());
    window.findChild<QAction *>("readChipItem")->trigger();
    waitUntil([&] { return !window.IsDownloadRunning(); });
    save(window, "quickburner-read-chip");

    // The progress dialog half-way, with a chip as slow as a real one.
    environment.set("RK4500_SIM_TIMING", "realistic");
    const auto packed = environment.write("PackedImageFile.bin", PatternBytes(131072));
    C_USBDownloadDlg dialog(realTime, &window);
    ASSERT_TRUE(dialog.PrepareDownload(0, packed.string(), 0));
    QTimer::singleShot(1800, &dialog, [&] { save(dialog, "quickburner-progress-dialog"); });
    dialog.exec();
}

TEST_F(Screenshots, QuickBurnerContextMenuAndProgrammerDialog)
{
    CQuickBurnerDlg window(services());
    window.show();
    QMenu menu;
    menu.addActions(window.actions());
    menu.popup(window.mapToGlobal(QPoint(120, 200)));
    save(menu, "quickburner-context-menu");
    menu.hide();

    environment.unset("RK4500_PROGRAMMER"); // as a new user sees it: no warning about the environment
    C_USBCmd driver;
    C_ProgrammerDlg dialog(driver, port, &window);
    dialog.show();
    auto *list = dialog.findChild<QListWidget *>("programmerList");
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().contains("serprog"))
            list->setCurrentRow(row);
    dialog.findChild<QLineEdit *>("programmerField")->setText("dev=/dev/ttyUSB0:115200");
    dialog.findChild<QLabel *>("programmerResult")->setText("No answer: cannot start the flashrom programmer \"serprog\"");
    save(dialog, "quickburner-programmer-dialog");
}

TEST_F(Screenshots, QuickBurnerPackWriter)
{
    // The preview shows the picture as the real picture converter makes it for Write.
    converterFolder = vox::ProgramFolder();
    const char *projects = std::getenv("QB_SCREENSHOT_PROJECTS");
    const std::filesystem::path pictures =
        (projects ? std::filesystem::path(projects).parent_path() : environment.folder()) / "Pictures";
    std::filesystem::create_directories(pictures);
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 96; ++x)
            rgba.insert(rgba.end(), {std::uint8_t(x * 255 / 95), std::uint8_t(y * 255 / 59), 160, 255});
    qb::test::WritePng(pictures / "logo.png", 96, 60, rgba);
    settings->setValue("Audio File List/Count", 2);
    settings->setValue("Audio File List/File0", "/home/user/sounds/welcome.wav");
    settings->setValue("Audio File List/File1", "/home/user/sounds/goodbye.mp3");
    settings->setValue("Image File List/Count", 1);
    settings->setValue("Image File List/File0", QString::fromStdString((pictures / "logo.png").string()));
    CQuickBurnerDlg window(services());
    window.show();
    window.ShowPackWriter();
    save(window, "quickburner-pack-writer");
}

} // namespace
