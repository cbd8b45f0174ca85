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

// What Connect says when the chip differs from the chosen flash size; empty when they agree.
static vox::Text sizeMismatch(const C_USBCmd::Chip &chip, FlashChoice flash)
{
    const std::uint32_t chosen = CapacityBits(flash) / 8;
    if (chip.size == chosen)
        return {};
    const std::optional<vox::FlashSize> named = vox::SmallestFlashFor(chip.size);
    const std::string chipSize = named && vox::FactsOf(*named).capacityBytes == chip.size
        ? std::string(vox::FactsOf(*named).name)
        : std::to_string(chip.size) + " bytes";
    return chip.size < chosen
        ? VOX_TEXT("QuickBurner", "The chip on the programmer (%1) holds %2, less than the %3 chosen: an image "
                                  "larger than the chip is refused before anything is erased.")
              .arg(chip.name).arg(chipSize).arg(vox::FactsOf(*flash).name)
        : VOX_TEXT("QuickBurner", "The chip on the programmer (%1) holds %2, more than the %3 chosen.")
              .arg(chip.name).arg(chipSize).arg(vox::FactsOf(*flash).name);
}

std::optional<DownloadStatus> DownloadPaneCommands::Connect(C_USBCmd &driver, FlashChoice flash,
                                                            vox::UserPort &port)
{
    if (!hasFlashSize(flash, port))
        return std::nullopt;
    const std::uint32_t capacity = CapacityBits(flash);
    loadAndReport(driver, port);
    // Every Connect starts from a closed programmer with the settings as they are now.
    const int handle = driver.Open(0);
    if (handle < 0) {
        vox::Text text = ConnectFailText;
        if (const std::string reason = driver.LastError(); !reason.empty())
            text = VOX_TEXT("QuickBurner", "%1\r\n\r\n%2").arg(text).arg(ReasonNote(reason));
        if (handle == hx3301::OpenSettingsError)
            text = VOX_TEXT("QuickBurner", "%1\r\n%2").arg(text).arg(ChooseProgrammerHint);
        driver.Close(handle); // nothing of the failed session is kept for the next one
        port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
        return std::nullopt;
    }
    const std::optional<C_USBCmd::Chip> chip = driver.ChipInfo(handle);
    driver.Close(handle); // each download opens the programmer itself
    DownloadStatus connected{StatusText::Head::Connected, capacity, 0, StatusText::Tail::Connected, {}};
    vox::Text text = VOX_TEXT("QuickBurner", "Connected");
    if (chip) {
        connected.chipName = chip->name;
        connected.chipBits = std::uint64_t(chip->size) * 8;
        // Both ways in the status text; a chip smaller than the choice in the message too, as
        // images made for the choice will be refused.
        const vox::Text mismatch = sizeMismatch(*chip, flash);
        connected.note = mismatch.english();
        if (chip->size < capacity / 8)
            text = VOX_TEXT("QuickBurner", "%1\r\n\r\n%2").arg(text).arg(mismatch);
    }
    tell(port, text);
    return connected;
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
