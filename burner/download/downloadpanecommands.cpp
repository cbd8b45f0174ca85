#include "burner/download/downloadpanecommands.h"

#include "burner/download/downloadcheck.h"
#include "burner/download/imagefile.h"
#include "burner/download/statustext.h"
#include "burner/driver/cusbcmd.h"
#include "common/pathtext.h"
#include "common/plugins/hx3301functions.h"
#include "common/userport.h"

namespace qb {

static void tell(vox::UserPort &port, const vox::Text &text)
{
    port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
}

// Without a selection there is no capacity to show or to check against.
static bool hasFlashSize(FlashChoice flash, vox::UserPort &port)
{
    if (CapacityBits(flash) != 0)
        return true;
    tell(port, ChooseFlashSizeText);
    return false;
}

// The binding shows nothing itself: its load failure is told here, before what the command says.
static bool loadAndReport(C_USBCmd &driver, vox::UserPort &port)
{
    vox::Text error;
    if (driver.LoadDriver(&error))
        return true;
    port.showMessage(C_USBCmd::kLoadFailureCaption, error, vox::MessageIcon::None);
    return false;
}

std::optional<DownloadStatus> DownloadPaneCommands::Connect(C_USBCmd &driver, FlashChoice flash,
                                                            vox::UserPort &port)
{
    if (!hasFlashSize(flash, port))
        return std::nullopt;
    const std::uint32_t capacity = CapacityBits(flash);
    loadAndReport(driver, port);
    const int handle = driver.Open(0);
    if (handle < 0) {
        vox::Text text = ConnectFailText;
        if (const std::string reason = driver.LastError(); !reason.empty())
            text = VOX_TEXT("QuickBurner", "%1\r\n\r\n%2").arg(text).arg(ReasonNote(reason));
        if (handle == hx3301::OpenSettingsError)
            text = VOX_TEXT("QuickBurner", "%1\r\n%2").arg(text).arg(ChooseProgrammerHint);
        port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
        return std::nullopt;
    }
    tell(port, VOX_TEXT("QuickBurner", "Connected"));
    driver.Close(handle); // each download opens the programmer itself
    return DownloadStatus{StatusText::Head::Connected, capacity, 0, StatusText::Tail::Connected, {}};
}

DownloadStatus DownloadPaneCommands::Disconnect(C_USBCmd &driver, vox::UserPort &port)
{
    loadAndReport(driver, port);
    driver.Close(1);
    tell(port, VOX_TEXT("QuickBurner", "Disconnect"));
    return DownloadStatus{StatusText::Head::Disconnected, 0, 0, StatusText::Tail::Disconnected, {}};
}

std::optional<std::string> DownloadPaneCommands::Browse(vox::UserPort &port, const std::string &folder)
{
    if (!folder.empty())
        port.startFilesIn(folder);
    const vox::FileChoice choice = port.chooseFilesToOpen(BinFileFilter, false);
    if (!choice.isChosen())
        return std::nullopt;
    const std::string &path = choice.paths.front();
    ImageFile file;
    if (!file.open(vox::PathFromUtf8(path)))
        tell(port, VOX_TEXT("QuickBurner", "File open fail!"));
    return path;
}

bool DownloadPaneCommands::CheckDownload(const std::string &path, FlashChoice flash,
                                         std::uint32_t startAddress, vox::UserPort &port)
{
    return hasFlashSize(flash, port) && DownloadCheck::run(path, flash, startAddress, port);
}

bool DownloadPaneCommands::LoadDriver(C_USBCmd &driver, vox::UserPort &port)
{
    if (loadAndReport(driver, port))
        return true;
    port.showMessage(VOX_TEXT("QuickBurner", "Error"), VOX_TEXT("QuickBurner", "USB initialize fail!!!"), vox::MessageIcon::Error);
    return false;
}

} // namespace qb
