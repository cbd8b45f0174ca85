#pragma once

#include "burner/download/flashchoice.h"
#include "burner/download/statustext.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vox {
class UserPort;
}

namespace qb {

class C_USBCmd;

// The download pane's commands, without widgets: each tells the user through the port and
// answers what the pane shows afterwards. A driver library that does not load is reported
// first, by its file name. `flash` is the flash size selection, none
// when start-up could not select one.
class DownloadPaneCommands
{
public:
    // Connect: opens the programmer and closes it at once. The connected status, or nothing
    // after a refusal or failure; the failure message adds the driver's reason.
    static std::optional<DownloadStatus> Connect(C_USBCmd &driver, FlashChoice flash,
                                              vox::UserPort &port);

    // Disconnect: the disconnected status, with both numbers 0.
    static DownloadStatus Disconnect(C_USBCmd &driver, vox::UserPort &port);

    // Browse: asks for a .bin or .rom file, starting in `folder` when one is given; the chosen
    // path, or nothing when cancelled. A chosen file that cannot be read is reported, and its
    // path still answered.
    static std::optional<std::string> Browse(vox::UserPort &port, const std::string &folder = {});

    // Download's checks before the worker starts: a flash size, a path, a readable file that fits.
    static bool CheckDownload(const std::string &path, FlashChoice flash, std::uint32_t startAddress,
                              vox::UserPort &port);

    // Loads the driver for the worker; false after telling the user.
    static bool LoadDriver(C_USBCmd &driver, vox::UserPort &port);
};

inline const vox::Text ConnectFailText =
    VOX_TEXT("QuickBurner", "Fail: connect to usb\r\nMake sure device is plugged in and on-line chip is correct");
inline const vox::Text ChooseProgrammerHint =
    VOX_TEXT("QuickBurner", "Choose one with Programmer\u2026 in the window's context menu.");
inline const vox::Text ChooseFlashSizeText = VOX_TEXT("QuickBurner", "Choose a flash size first.");
inline constexpr const char *BinFileFilter = "BIN Files(*.bin)|*.bin|Rom Files(*.rom)|*.rom||";

} // namespace qb
