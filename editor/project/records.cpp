/*
 * Gives the display texts for the key function and control mode codes, and the options a workspace
 * starts from. The two Text functions look up the marked source text by code and wrap it for
 * translation under the same "CoreTexts" context. A code outside its table yields an empty text,
 * so a value read from a file can be passed unchecked.
 */
#include "editor/project/records.h"

#include <array>

namespace vox {

const char *KeyFunctionText(std::int32_t code)
{
    // The position is the code: 0 gives "No Function" and 14 gives "Stop". A count raised without
    // a new text would leave a null pointer at the end.
    static constexpr std::array<const char *, kKeyFunctionCount> texts = {
        VOX_TEXT_NOOP("CoreTexts", "No Function"),
        VOX_TEXT_NOOP("CoreTexts", "Edge retrigger"),
        VOX_TEXT_NOOP("CoreTexts", "Edge no retrigger"),
        VOX_TEXT_NOOP("CoreTexts", "level hold loop"),
        VOX_TEXT_NOOP("CoreTexts", "level loop"),
        VOX_TEXT_NOOP("CoreTexts", "on/off"),
        VOX_TEXT_NOOP("CoreTexts", "next unloop"),
        VOX_TEXT_NOOP("CoreTexts", "prev unloop"),
        VOX_TEXT_NOOP("CoreTexts", "next loop"),
        VOX_TEXT_NOOP("CoreTexts", "prev loop"),
        VOX_TEXT_NOOP("CoreTexts", "level unloop"),
        VOX_TEXT_NOOP("CoreTexts", "Pause"),
        VOX_TEXT_NOOP("CoreTexts", "VOL +"),
        VOX_TEXT_NOOP("CoreTexts", "Vol -"),
        VOX_TEXT_NOOP("CoreTexts", "Stop")};
    return (code >= 0 && code < kKeyFunctionCount) ? texts[static_cast<std::size_t>(code)] : "";
}

const char *ControlModeText(std::int32_t code)
{
    static constexpr std::array<const char *, kControlModeCount> texts = {
        VOX_TEXT_NOOP("CoreTexts", "One Line Mode"),
        VOX_TEXT_NOOP("CoreTexts", "Three Line Mode"),
        VOX_TEXT_NOOP("CoreTexts", "MP3 Mode"),
        VOX_TEXT_NOOP("CoreTexts", "3 x 8 Matrix Mode"),
        VOX_TEXT_NOOP("CoreTexts", "Parallel port mode"),
        VOX_TEXT_NOOP("CoreTexts", "Extended Mode"),
        VOX_TEXT_NOOP("CoreTexts", "Key Mode")};
    // The range test comes before the cast, since a negative code would become a huge index.
    return (code >= 0 && code < kControlModeCount) ? texts[static_cast<std::size_t>(code)] : "";
}

Text KeyFunctionName(std::int32_t code)
{
    return Text("CoreTexts", KeyFunctionText(code));
}

Text ControlModeName(std::int32_t code)
{
    return Text("CoreTexts", ControlModeText(code));
}

COptions COptions::NewProject(std::int32_t backgroundMusic)
{
    // Options not set here, such as externalBinPath, keep what COptions itself starts with.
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
