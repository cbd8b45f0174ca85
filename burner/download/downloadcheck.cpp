#include "burner/download/downloadcheck.h"

#include "burner/download/imagefile.h"
#include "burner/download/statustext.h"
#include "common/userport.h"

namespace qb {

bool DownloadCheck::run(const std::string &path, FlashChoice flash, std::uint32_t startAddress,
                        vox::UserPort &port)
{
    const auto refuse = [&port](const char *text) {
        port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
        return false;
    };
    if (path.empty())
        return refuse("Pls choose a bin file!");
    ImageFile file;
    if (!file.open(path))
        return refuse("Bin file not found!");
    // Without a selection there is no capacity, and only an empty file fits.
    const std::uint64_t capacityBits = CapacityBits(flash);
    if (capacityBits < std::uint64_t(file.size()) * 8)
        return refuse("Bin file too big to fit in SPI flash!");
    // A start address past the beginning must still leave room for the whole file.
    if (capacityBits / 8 < std::uint64_t(startAddress) + file.size())
        return refuse("Bin file does not fit in SPI flash from the start address!");
    return true;
}

} // namespace qb
