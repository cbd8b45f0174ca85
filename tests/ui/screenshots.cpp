// Drives the real VoxBuilder window through its states and dialogs and saves a picture of each,
// so a person can look at what users see. scripts/screenshots.sh runs it under Xvfb.
//
//   voxbuilder_screenshots OUTPUT_FOLDER PROJECT_FILE [LANGUAGE]
//
// LANGUAGE (en or zh_CN) chooses the edition; the English one is the default.

#include "editor/audio/tonecodecencoder.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/editiontranslations.h"
#include "editor/ui/editmenu.h"
#include "editor/ui/recentprojectsmenu.h"
#include "editor/ui/editorport.h"
#include "editor/ui/soundlistview.h"
#include "editor/ui/waveformpanel.h"
#include "tests/support/readonlymount.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QToolBar>
#include <QProgressBar>
#include <QEventLoop>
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

void savePopup(QMenu *menu, const QPoint &at, const QString &name)
{
    menu->popup(at);
    QApplication::processEvents();
    save(menu, name);
}

void saveMenu(CVoxBuilderDlg &window, int index, const QString &name)
{
    QMenu *menu = window.menuBar()->actions().at(index)->menu();
    savePopup(menu, window.mapToGlobal(QPoint(10, 30)), name);
    menu->hide();
}

// The File menu with its Recent Projects open beside it: the screen around them.
void saveRecentProjects(CVoxBuilderDlg &window, const QString &name)
{
    QMenu *file = window.menuBar()->actions().at(0)->menu();
    file->popup(window.mapToGlobal(QPoint(10, 30)));
    QApplication::processEvents();
    QMenu *recent = window.recentProjectsMenu();
    recent->popup(file->mapToGlobal(file->actionGeometry(recent->menuAction()).topRight()));
    QApplication::processEvents();
    const QRect both = file->geometry().united(recent->geometry());
    const QString path = g_output + "/" + name + ".png";
    window.screen()->grabWindow(0, both.x(), both.y(), both.width(), both.height()).save(path);
    std::cout << path.toStdString() << "\n";
    recent->hide();
    file->hide();
}

// Help opened where no web browser answers.
class NoBrowserLauncher : public DesktopLauncher
{
public:
    bool openDocument(const std::filesystem::path &) override { return false; }
};

// A list's context menu as the keyboard opens it, and its submenu beside it when it has one.
void saveContextMenu(SoundListView *list, const QString &name, const QString &submenuName = {})
{
    QMenu *menu = list->contextMenu();
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(list, &fromKeyboard);
    QApplication::processEvents();
    save(menu, name);
    for (QAction *action : menu->actions())
        if (action->menu() && !submenuName.isEmpty()) {
            const QRect item = menu->actionGeometry(action);
            savePopup(action->menu(), menu->mapToGlobal(item.topRight()), submenuName);
            action->menu()->hide();
        }
    menu->hide();
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &at, Qt::MouseButton button)
{
    QMouseEvent event(type, at, widget->mapToGlobal(at), button, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

QPoint rowCenter(SoundListView *list, int row)
{
    return list->visualRect(list->model()->index(row, 1)).center();
}

// A row dragged from `from` and held over the playlist's third row: the screen around the window,
// with the drag picture beside the pointer. The drag ends over the toolbar, which changes nothing.
void saveDrag(CVoxBuilderDlg &window, SoundListView *from, const QString &name)
{
    sendMouse(from->viewport(), QEvent::MouseButtonPress, rowCenter(from, 1), Qt::LeftButton);
    sendMouse(from->viewport(), QEvent::MouseMove, rowCenter(from, 1) + QPoint(0, 20), Qt::NoButton);
    QWidget *playlist = window.playlistView()->viewport();
    sendMouse(playlist, QEvent::MouseMove, rowCenter(window.playlistView(), 2), Qt::NoButton);
    QApplication::processEvents();
    const QRect frame = window.frameGeometry();
    const QString path = g_output + "/" + name + ".png";
    window.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(path);
    std::cout << path.toStdString() << "\n";
    sendMouse(window.toolBar(), QEvent::MouseMove, QPoint(5, 5), Qt::NoButton);
    sendMouse(window.toolBar(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton);
}

// Another program changes the project while the window has a change of its own: the question
// before a save. Then the project's folder turns read-only: the question on closing, and the
// project opened read-only.
void saveProjectOnDisk(CVoxBuilderDlg &window, Workspace &workspace, const std::string &project)
{
    Workspace other;
    EditorPort otherPort;
    ProjectCommands otherCommands(other, otherPort);
    otherCommands.OpenProjectFile(project);
    other.keys.keyFunction[0] += 1;
    otherCommands.SaveProject();
    workspace.keyEquations.equationNumber[1] += 1;
    // The file watcher shows the change at once, on the bar above the lists, asking nothing.
    QEventLoop watcherLooks;
    QTimer::singleShot(800, &watcherLooks, &QEventLoop::quit);
    watcherLooks.exec();
    save(&window, "39-change-bar");
    whenModal("33-changed-on-disk", reject);
    window.runCommand(CommandId::Save);
    // Undone, the window takes the other program's change at the next save; a new change then
    // meets the read-only folder.
    workspace.keyEquations.equationNumber[1] -= 1;
    window.runCommand(CommandId::Save);
    workspace.keyEquations.equationNumber[1] += 1;

    vox::test::ReadOnlyMount readOnly(std::filesystem::path(project).parent_path());
    if (!readOnly.unavailable().empty()) {
        std::cerr << "no read-only pictures: " << readOnly.unavailable() << "\n";
        return;
    }
    whenModal("34-close-without-saving", reject);
    window.close();
    window.openProjectFile(project);
    QApplication::processEvents();
    save(&window, "35-main-read-only");
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    const std::optional<Edition> edition = EditionOfLanguage(argc == 4 ? argv[3] : "en");
    if ((argc != 3 && argc != 4) || !edition) {
        std::cerr << "usage: voxbuilder_screenshots OUTPUT_FOLDER PROJECT_FILE [en|zh_CN]\n";
        return 2;
    }
    g_output = argv[1];
    QDir().mkpath(g_output);
    const std::string project = argv[2];

    NoBrowserLauncher launcher;
    EditorServices services = ProgramServices(launcher);
    // The recent projects: one opened earlier, in the user's project folder.
    QTemporaryDir settingsFolder;
    QSettings settings(settingsFolder.filePath("voxbuilder.ini"), QSettings::IniFormat);
    const QString earlier = QDir::homePath() + "/Voice Projects/greetings.vxproj/greetings.vxproj";
    settings.setValue(RecentProjectsMenu::kSettingsKey, QStringList{earlier});
    services.settings = &settings;
    EditionTranslations translations;
    QString error;
    if (!translations.install(*edition, services.programFolder, error)) {
        std::cerr << error.toStdString() << "\n";
        return 1;
    }
    services.edition = *edition;
    services.makeEncoder = [folder = services.programFolder] { return std::make_unique<SlowEncoder>(folder); };
    services.compileJobs = 1;
    Workspace workspace(services.programFolder);
    EditorPort port;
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
        saveMenu(window, 3, "04-menu-mode");
        saveMenu(window, 4, "05-menu-operation");
        saveMenu(window, 6, "22-menu-language");
        saveRecentProjects(window, "23-menu-file-recent-projects");

        // A change, the Edit menu naming it, and its undo.
        window.runCommand(CommandId::PlaylistInsertSilence100ms);
        saveMenu(window, 1, "24-menu-edit");
        window.editMenu()->undoAction()->trigger();

        // Without a mouse: the control with the focus is framed.
        window.activateWindow();
        window.playlistView()->setFocus();
        QApplication::processEvents();
        save(&window, "25-focus-on-playlist");
        window.nextButton()->setFocus();
        QApplication::processEvents();
        save(&window, "26-focus-on-next-equation");
        window.runCommand(CommandId::Save);
        QApplication::processEvents();
        save(&window, "27-status-project-saved");
        whenModal("28-help-without-browser", reject);
        window.runCommand(CommandId::HelpContent);
        whenModal("29-recent-project-missing", reject);
        window.recentProjectsMenu()->actions().at(1)->trigger();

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
        saveContextMenu(window.libraryView(), "12-library-context-menu");
        saveContextMenu(window.playlistView(), "13-playlist-context-menu", "14-playlist-insert-menu");
        whenModal("15-sound-library-picker", reject);
        window.runCommand(CommandId::PlaylistInsertSound);
        window.playlistView()->selectRow(1);
        whenModal("16-confirm-delete", reject);
        window.runCommand(CommandId::PlaylistDelete);
        saveDrag(window, window.libraryView(), "17-drag-library-row");
        saveDrag(window, window.playlistView(), "18-drag-playlist-row");

        // The sound tools: the waveform panel of the selected library sound and the two dialogs.
        window.libraryView()->selectRow(0);
        window.runCommand(CommandId::ViewWaveform);
        // A worker reads the sound: the picture waits for its columns and its loudness.
        for (auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
             !window.waveformPanel()->hasLoudness() && std::chrono::steady_clock::now() < until;)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        save(&window, "36-waveform-panel");
        whenModal("37-trim-silence", reject);
        window.runCommand(CommandId::LibraryTrimSilence);
        whenModal("38-level-loudness", reject);
        window.runCommand(CommandId::LibraryLevelLoudness);
        window.runCommand(CommandId::ViewWaveform);

        // The compile: one picture while it runs, one of its closing message.
        window.runCommand(CommandId::Compile);
        QTimer::singleShot(900, [&] {
            save(&window, "19-compile-in-progress");
            whenModal("20-compile-saved", [&](QWidget *dialog) {
                reject(dialog);
                QTimer::singleShot(100, [&] {
                    save(&window, "21-compile-done");
                    // Empty: its message stands over the emptied playlist.
                    whenModal("30-confirm-empty-playlist", [&](QWidget *confirm) {
                        whenModal("31-empty-playlist-message", [&](QWidget *message) {
                            const QRect frame = window.frameGeometry();
                            window.screen()
                                ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                                .save(g_output + "/32-empty-playlist-over-the-window.png");
                            reject(message);
                            QTimer::singleShot(0, [&] {
                                // The emptied playlist saved first: the window then has no
                                // change of its own but the one made to meet the other program's.
                                window.runCommand(CommandId::Save);
                                saveProjectOnDisk(window, workspace, project);
                                application.quit();
                            });
                        });
                        QMetaObject::invokeMethod(confirm, "accept");
                    });
                    window.runCommand(CommandId::PlaylistEmpty);
                });
            });
        });
    });
    return application.exec();
}
