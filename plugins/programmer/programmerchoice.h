#pragma once

#include "plugins/programmer/programmerbackend.h"
#include "plugins/programmer/simulatedflash.h"

#include <memory>
#include <optional>
#include <string>

namespace qb::programmer {

// Builds the back end the RK4500_PROGRAMMER setting names:
//   sim[:PATH]                        the simulated chip, kept in PATH
//   flashrom:PROGRAMMER[:PARAMS]      a real programmer through libflashrom
// Without the setting there is no back end: the user must choose one.
class ProgrammerChoice
{
public:
    static std::unique_ptr<ProgrammerBackend> make(std::string &error);

    // The simulator's options from the settings; nullopt with `error` for a bad setting.
    static std::optional<SimulatedFlash::Options> simOptions(const std::string &chipFile, std::string &error);

    static bool flashromAvailable();
};

} // namespace qb::programmer
