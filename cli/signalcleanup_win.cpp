#include "cli/signalcleanup.h"

#include "common/temporaryfiles.h"

#include <windows.h>

namespace vox::cli {
namespace {

// Windows calls this on a thread of its own for Ctrl+C, Ctrl+Break and the console's closing:
// the same clean-up as a stop signal on Linux, and then the default handling ends the program.
BOOL WINAPI StopEvent(DWORD)
{
    TellStopNotice();
    TemporaryFiles::removeAllForGood();
    return FALSE;
}

} // namespace

void InstallSignalCleanup()
{
    SetConsoleCtrlHandler(StopEvent, TRUE);
}

} // namespace vox::cli
