#pragma once

#include "editor/preview/recordingsoundoutput.h"
#include "editor/preview/simulatedclock.h"
#include "editor/project/workspace.h"
#include "editor/ui/cvoxbuilderdlg.h"
#include "editor/ui/programlauncher.h"
#include "tests/support/scriptedport.h"
#include "tests/support/testpaths.h"

#include <QApplication>
#include <QSettings>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vox::test {

// Records what the window starts instead of starting it.
class RecordingLauncher : public ProgramLauncher
{
public:
    bool startsSucceed = true;
    bool documentsOpen = true;
    std::vector<ProgramStart> started;
    std::vector<std::filesystem::path> opened;

    bool startDetached(const ProgramStart &start) override
    {
        started.push_back(start);
        return startsSucceed;
    }
    bool openDocument(const std::filesystem::path &document) override
    {
        opened.push_back(document);
        return documentsOpen;
    }
};

// The real main window over a workspace whose program folder holds a silence file and a blank
// code file, a scripted port, the fake encoder, and previews heard by a recording output in
// simulated time.
class WindowTest : public ::testing::Test
{
protected:
    WindowTest();
    ~WindowTest() override;

    // A new window of the edition over the same workspace, port and services.
    void makeWindow(Edition edition);
    // New Project through the window, answering the save dialog with folder/name.
    void newProject(const std::string &name = "demo.vxproj");
    // Adds a sound file of `size` bytes to the sound folder and the library.
    void addSound(const std::string &name, std::size_t size = 4000);
    // Adds a real WAV file of `ms` milliseconds at 8000 Hz to the sound folder and the library.
    CSound addWavSound(const std::string &name, int ms);
    std::filesystem::path programFolder() const { return folder / "program"; }
    CommandState state() const
    {
        return {workspace.projectOpen, workspace.editingEnabled, window->isCompiling(), window->isConverting()};
    }

    TemporaryFolder folder;
    // The user's settings, in a file of the test's own.
    QSettings settings{QString::fromStdString((folder / "voxbuilder.ini").string()), QSettings::IniFormat};
    std::shared_ptr<SimulatedClock> clock = std::make_shared<SimulatedClock>();
    std::shared_ptr<RecordingSoundOutput> output = std::make_shared<RecordingSoundOutput>(*clock);
    Workspace workspace;
    ScriptedPort port;
    RecordingLauncher launcher;
    EditorServices services;
    std::unique_ptr<CVoxBuilderDlg> window;
};

// Every item of a menu (the items of a menu bar, a menu, its submenus) has an underlined letter,
// and no two items of one menu the same.
void ExpectUniqueMnemonics(const QString &where, const QList<QAction *> &items);
// The menu bar's menus and the two lists' context menus of the window.
void ExpectUniqueMnemonicsInEveryMenu(const CVoxBuilderDlg &window);

// Runs `act` on the next modal dialog of type Dialog once it is shown (dialogs run their own loop).
template<typename Dialog>
void WhenShown(std::function<void(Dialog &)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(*dialog);
        }
    });
    timer->start();
}

} // namespace vox::test
