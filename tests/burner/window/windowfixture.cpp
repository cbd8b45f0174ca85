/*
 * Supplies the services a window under test runs on and keeps the Qt event loop turning while a
 * test waits.
 */
#include "tests/burner/window/windowfixture.h"

#include "common/programfolder.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <thread>

namespace qb::test {

// environment is declared before settings, so it is already constructed when the ini path is
// built.
WindowFixture::WindowFixture()
    : converterFolder(vox::ProgramFolder() / "testdrivers" / "converters"), driverFolder(vox::ProgramFolder()),
      settings(std::make_unique<QSettings>(QString::fromStdString((environment.folder() / "quickburner.ini").string()),
                                           QSettings::IniFormat))
{
}

QuickBurnerServices WindowFixture::services()
{
    return {port, *settings, driverFolder, converterFolder,
            [this](std::chrono::milliseconds) {
                // The requested duration is ignored: a pause is only counted, so retry waits cost
                // almost no time.
                ++pauses;
                if (onPause)
                    onPause();
                std::this_thread::yield();
            },
            logFile()};
}

bool WindowFixture::waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) {
            ADD_FAILURE() << "timed out";
            return false;
        }
        // Timers and queued calls for this thread run here, which lets done() become true.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

} // namespace qb::test
