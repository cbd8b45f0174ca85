#include "cli/signalcleanup.h"

#include "common/temporaryfiles.h"

#include <io.h>
#include <string>
#include <windows.h>

namespace vox::cli {
namespace {

void TellFlashStopped()
{
    const std::string line = StopNotice();
    if (line.empty())
        return;
    [[maybe_unused]] const int ignored = ::_write(2, line.data(), static_cast<unsigned>(line.size()));
}

// Windows calls this on a thread of its own for Ctrl+C, Ctrl+Break and the console's closing:
// the same clean-up as a stop signal on Linux, and then the default handling ends the program.
BOOL WINAPI StopEvent(DWORD)
{
    TellFlashStopped();
    TemporaryFiles::removeAllForGood();
    return FALSE;
}

} // namespace

void InstallSignalCleanup()
{
    SetConsoleCtrlHandler(StopEvent, TRUE);
}

} // namespace vox::cli
