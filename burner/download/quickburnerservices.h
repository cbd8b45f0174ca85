#pragma once

#include "burner/download/downloadsteps.h"

#include <filesystem>

class QSettings;

namespace vox {
class UserPort;
}

namespace qb {

// What QuickBurner's windows receive from main(): the port they talk through, the settings
// store, where the run-time libraries are, and the clocks (tests put simulated ones here).
struct QuickBurnerServices
{
    vox::UserPort &port;
    QSettings &settings;
    std::filesystem::path driverFolder;     // the programmer driver
    std::filesystem::path converterFolder;  // the picture and speech converters
    PauseFunction pause;                    // the workers' waits; none: real sleeping
    std::filesystem::path logFile;          // the session's log; none: no log
};

} // namespace qb
