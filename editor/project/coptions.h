#pragma once

#include "common/text.h"

#include <cstdint>
#include <string>

namespace vox {

// The project's own control mode codes (the flash image carries different ones).
enum class ControlMode : std::int32_t {
    OneLine = 0,
    ThreeLine = 1,
    Mp3 = 2,
    Matrix3x8 = 3,
    ParallelPort = 4,
    Extended = 5,
    KeyMode = 6,
};

constexpr int kControlModeCount = 7;

// "One Line Mode" … "Key Mode", or "" for a code outside 0 to 6.
const char *ControlModeText(std::int32_t code);
// The same, to be translated where it is shown.
Text ControlModeName(std::int32_t code);

// The module options.
struct COptions
{
    std::int32_t externalMode = 0;     // 1 = "External Mode" checked
    std::int32_t controlMode = 0;      // a ControlMode code
    std::int32_t soundOutput = 1;      // 1 = "DAC", 0 = "PWM"
    std::int32_t busyMode = 1;         // 1 = "LOW", 0 = "High"
    std::int32_t pullHighResistor = 0; // 1 = checked
    std::int32_t backgroundMusic = 0;  // 1 = checked
    std::string externalBinPath;       // the code file chosen with "Load External BIN"

    // The values at program start.
    static COptions ProgramStart() { return COptions{}; }
    // The values New gives a project; backgroundMusic is carried over.
    static COptions NewProject(std::int32_t backgroundMusic);
    // The values Open sets before the file is read; backgroundMusic is carried over.
    static COptions BeforeOpen(std::int32_t backgroundMusic);
};

} // namespace vox
