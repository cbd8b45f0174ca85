// Drives the real VoxBuilder window through its states and dialogs and saves a picture of each,
// so a person can look at what users see. scripts/screenshots.sh runs it under Xvfb.
//
//   voxbuilder_screenshots OUTPUT_FOLDER PROJECT_FILE

#include "editor/audio/tonecodecencoder.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/qtuserport.h"
#include "editor/ui/soundlistview.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QTimer>

#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

namespace {

using namespace vox;

QString g_output;

void save(QWidget *widget, const QString &name)
{
    const QString path = g_output + "/" + name + ".png";
    widget->grab().save(path);
    std::cout << path.toStdString() << "\n";
}

// Saves the next modal dialog once it shows, then lets `close` end it.
void whenModal(const QString &name, std::function<void(QWidget *)> close)
{
    auto *timer = new QTimer;
    timer->setInterval(50);
    QObject::connect(timer, &QTimer::timeout, [timer, name, close] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        timer->stop();
        timer->deleteLater();
        QApplication::processEvents();
        save(dialog, name);
        close(dialog);
    });
    timer->start();
}

void reject(QWidget *dialog)
{
    QMetaObject::invokeMethod(dialog, "reject");
}

// Encodes slowly, so that the compile can be seen in progress.
class SlowEncoder : public SoundEncoder
{
public:
    explicit SlowEncoder(const std::filesystem::path &folder) : m_encoder(folder) {}
    EncodeResult encode(const std::string &input) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        return m_encoder.encode(input);
    }
    void finished() override { m_encoder.finished(); }

private:
    ToneCodecEncoder m_encoder;
};

void saveMenu(CVoxBuilderDlg &window, int index, const QString &name)
{
    QMenu *menu = window.menuBar()->actions().at(index)->menu();
    menu->popup(window.mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    save(menu, name);
    menu->hide();
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    if (argc != 3) {
        std::cerr << "usage: voxbuilder_screenshots OUTPUT_FOLDER PROJECT_FILE\n";
        return 2;
    }
    g_output = argv[1];
    QDir().mkpath(g_output);
    const std::string project = argv[2];

    DesktopLauncher launcher;
    EditorServices services = ProgramServices(launcher);
    services.makeEncoder = [folder = services.programFolder] { return std::make_unique<SlowEncoder>(folder); };
    services.compileJobs = 1;
    Workspace workspace(services.programFolder);
    QtUserPort port;
    CVoxBuilderDlg window(workspace, port, services);
    port.setParent(&window);
    window.show();

    QTimer::singleShot(300, [&] {
        save(&window, "01-main-empty");
        saveMenu(window, 0, "02-menu-file");
        window.openProjectFile(project);
        window.playlistView()->selectRow(0);
        QApplication::processEvents();
        save(&window, "03-main-project");
        saveMenu(window, 2, "04-menu-mode");
        saveMenu(window, 3, "05-menu-operation");

        whenModal("06-options", reject);
        window.runCommand(CommandId::Options);
        whenModal("07-key-setup", reject);
        window.runCommand(CommandId::KeySetup);
        whenModal("08-equation-setup", reject);
        window.runCommand(CommandId::EquationSetup);
        whenModal("09-choose-sampling-rate", reject);
        port.chooseRate({4000, 6000, 8000, 10000, 12000, 14000, 16000, 18000, 20000, 22000});
        whenModal("10-add-silence", reject);
        port.chooseSilence(0);
        whenModal("11-about", reject);
        window.runCommand(CommandId::About);
        window.libraryView()->contextMenu()->popup(window.libraryView()->mapToGlobal(QPoint(5, 5)));
        QApplication::processEvents();
        save(window.libraryView()->contextMenu(), "12-library-context-menu");
        window.libraryView()->contextMenu()->hide();

        // The compile: one picture while it runs, one of its closing message.
        window.runCommand(CommandId::Compile);
        QTimer::singleShot(900, [&] {
            save(&window, "13-compile-in-progress");
            whenModal("14-compile-saved", [&](QWidget *dialog) {
                reject(dialog);
                QTimer::singleShot(100, [&] {
                    save(&window, "15-compile-done");
                    application.quit();
                });
            });
        });
    });
    return application.exec();
}
