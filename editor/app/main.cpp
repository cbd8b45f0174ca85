// VoxBuilder: the voice project editor and flash image compiler.
//
//   voxbuilder [--language zh_CN] [FILE.vxproj]
//
// With a project file it opens that project at start (so a file manager can open projects with
// it); without one it starts with no project open.

#include "editor/project/workspace.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/qtuserport.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("VoxBuilder");
    QApplication::setApplicationVersion(VOX_VERSION);

    QCommandLineParser arguments;
    arguments.addHelpOption();
    arguments.addVersionOption();
    // The Chinese edition is this program with a language; until its texts exist it shows English.
    arguments.addOption({"language", "The language of the program's texts.", "language", "en"});
    arguments.addPositionalArgument("project", "A project file to open.", "[FILE.vxproj]");
    arguments.process(application);

    vox::DesktopLauncher launcher;
    const vox::EditorServices services = vox::ProgramServices(launcher);
    vox::Workspace workspace(services.programFolder);
    vox::QtUserPort port;
    vox::CVoxBuilderDlg window(workspace, port, services);
    port.setParent(&window);
    window.show();
    if (!arguments.positionalArguments().isEmpty())
        window.openProjectFile(arguments.positionalArguments().front().toStdString());
    return application.exec();
}
