#include "editor/project/records.h"

#include <array>

namespace vox {

const char *KeyFunctionText(std::int32_t code)
{
    static constexpr std::array<const char *, kKeyFunctionCount> texts = {
        "No Function", "Edge retrigger", "Edge no retrigger", "level hold loop", "level loop",
        "on/off",      "next unloop",    "prev unloop",       "next loop",       "prev loop",
        "level unloop", "Pause",         "VOL +",             "Vol -",           "Stop"};
    return (code >= 0 && code < kKeyFunctionCount) ? texts[static_cast<std::size_t>(code)] : "";
}

const char *ControlModeText(std::int32_t code)
{
    static constexpr std::array<const char *, kControlModeCount> texts = {
        "One Line Mode", "Three Line Mode", "MP3 Mode", "3 x 8 Matrix Mode",
        "Parallel port mode", "Extended Mode", "Key Mode"};
    return (code >= 0 && code < kControlModeCount) ? texts[static_cast<std::size_t>(code)] : "";
}

COptions COptions::NewProject(std::int32_t backgroundMusic)
{
    COptions options;
    options.controlMode = static_cast<std::int32_t>(ControlMode::KeyMode);
    options.soundOutput = 0;
    options.busyMode = 1;
    options.pullHighResistor = 1;
    options.backgroundMusic = backgroundMusic;
    return options;
}

COptions COptions::BeforeOpen(std::int32_t backgroundMusic)
{
    COptions options;
    options.backgroundMusic = backgroundMusic;
    return options;
}

} // namespace vox
