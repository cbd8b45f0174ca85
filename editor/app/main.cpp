// VoxBuilder: the voice project editor and flash image compiler.
//
//   voxbuilder [--language en|zh_CN] [FILE.vxproj]
//
// With a project file it opens that project at start (so a file manager can open projects with
// it); without one it starts with no project open. --language zh_CN starts the Chinese edition.

#include "common/qt/closeonsignals.h"
#include "common/textonlyarguments.h"
#include "editor/project/workspace.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/editiontranslations.h"
#include "editor/ui/editorport.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QSettings>

#include <iostream>
#include <memory>

namespace {

void DescribeArguments(QCommandLineParser &arguments)
{
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addOption({"language", "The language of the program's texts: en (English) or zh_CN (Chinese).",
                         "language", "en"});
    arguments.addPositionalArgument("project", "A project file to open.", "[FILE.vxproj]");
}

void SetApplicationNames()
{
    QCoreApplication::setApplicationName("VoxBuilder");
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

    const std::optional<vox::Edition> edition = vox::EditionOfLanguage(arguments.value("language").toStdString());
    if (!edition) {
        std::cerr << "voxbuilder: there is no edition in the language \"" << arguments.value("language").toStdString()
                  << "\"; choose en or zh_CN.\n";
        return 2;
    }

    vox::DesktopLauncher launcher;
    vox::EditorServices services = vox::ProgramServices(launcher);
    vox::EditionTranslations translations;
    QString error;
    if (translations.install(*edition, services.programFolder, error))
        services.edition = *edition;
    else
        std::cerr << "voxbuilder: " << error.toStdString() << " The program starts in English.\n";

    // ~/.config/RK4500 SpeechKit/VoxBuilder.ini
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "RK4500 SpeechKit", "VoxBuilder");
    services.settings = &settings;

    vox::Workspace workspace(services.programFolder);
    vox::EditorPort port;
    port.setProjectFolder([&workspace] {
        return workspace.projectOpen ? std::filesystem::path(workspace.projectFilePath).parent_path().string()
                                     : std::string();
    });
    vox::CVoxBuilderDlg window(workspace, port, services);
    port.setParent(&window);
    // Shutdown and logout close the window as Exit does: the open project is saved.
    new vox::CloseOnSignals(&window);
    window.show();
    if (!arguments.positionalArguments().isEmpty())
        window.openProjectFile(arguments.positionalArguments().front().toStdString());
    return QCoreApplication::exec();
}
