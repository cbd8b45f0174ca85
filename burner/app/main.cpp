// QuickBurner: the flash download tool. Start-up: the settings store, then the main window,
// run modally; the program ends when it closes.

#include "burner/download/cquickburnerdlg.h"
#include "burner/download/sessionlog.h"
#include "burner/pack/ui/qsettingsstore.h"
#include "common/programfolder.h"
#include "common/qt/qtuserport.h"
#include "common/textonlyarguments.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

const QCommandLineOption PackWriter("pack-writer", "Also show the pack writer's pane.");

void DescribeArguments(QCommandLineParser &arguments)
{
    arguments.setApplicationDescription("QuickBurner: writes a flash image into the flash of the RK4500 module.");
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addOption(PackWriter);
    arguments.addPositionalArgument("image", "The image file to put in the file box.", "[IMAGE.bin]");
}

void SetApplicationNames()
{
    QCoreApplication::setApplicationName("QuickBurner");
    QCoreApplication::setApplicationVersion(VOX_VERSION);
}

} // namespace

int main(int argc, char *argv[])
{
    // --help and --version print and end: they are answered without starting the window system,
    // so that they work without a display.
    const std::unique_ptr<QCoreApplication> application = vox::AsksOnlyForText(argc, argv)
        ? std::make_unique<QCoreApplication>(argc, argv)
        : std::make_unique<QApplication>(argc, argv);
    SetApplicationNames();
    QCommandLineParser arguments;
    DescribeArguments(arguments);
    arguments.process(*application);
    // The per-user settings store, with a part named after the program's file.
    const QString programName = QFileInfo(QApplication::applicationFilePath()).completeBaseName();
    QSettings settings(qb::QSettingsStore::Format(), QSettings::UserScope, qb::QSettingsStore::OrganizationName(),
                       programName);

    vox::QtUserPort port;
    const std::filesystem::path folder = vox::ProgramFolder();
    qb::CQuickBurnerDlg window(
        qb::QuickBurnerServices{port, settings, folder, folder, {}, qb::SessionLog::DefaultFile()});
    port.setParent(&window);
    // VoxBuilder's Download Data passes the compiled image.
    if (!arguments.positionalArguments().isEmpty())
        window.SetFilePath(arguments.positionalArguments().front());
    if (arguments.isSet(PackWriter))
        window.ShowPackWriter();
    window.exec();
    if (window.WorkerLeftRunning()) {
        // A programmer call that never returned was left to finish: the program ends without
        // waiting for it (the close has said that the module may be partly written).
        window.SaveSettings();
        settings.sync();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return 0;
}
