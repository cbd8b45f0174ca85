#include "burner/download/downloadcheck.h"

#include "burner/download/imagefile.h"
#include "burner/download/statustext.h"
#include "common/pathtext.h"
#include "common/userport.h"

#include <filesystem>
#include <optional>

namespace qb {

namespace {

// What `path` is when it is there but is no file to download; nothing otherwise.
std::optional<vox::Text> NotAFile(const std::string &path)
{
    std::error_code error;
    switch (std::filesystem::status(vox::PathFromUtf8(path), error).type()) {
    case std::filesystem::file_type::directory:
        return VOX_TEXT("QuickBurner", "a folder");
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return VOX_TEXT("QuickBurner", "a device");
    case std::filesystem::file_type::fifo:
        return VOX_TEXT("QuickBurner", "a FIFO (named pipe)");
    case std::filesystem::file_type::socket:
        return VOX_TEXT("QuickBurner", "a socket");
    default:
        return std::nullopt;
    }
}

} // namespace

bool DownloadCheck::run(const std::string &path, FlashChoice flash, std::uint32_t startAddress,
                        vox::UserPort &port)
{
    const auto refuse = [&port](const vox::Text &text) {
        port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
        return false;
    };
    if (path.empty())
        return refuse(VOX_TEXT("QuickBurner", "Pls choose a bin file!"));
    if (const std::optional<vox::Text> kind = NotAFile(path))
        return refuse(VOX_TEXT("QuickBurner", "Bin file is %1, not a file!").arg(*kind));
    ImageFile file;
    if (!file.open(vox::PathFromUtf8(path)))
        return refuse(file.tooLarge() ? VOX_TEXT("QuickBurner", "Bin file too big to fit in SPI flash!")
                                      : VOX_TEXT("QuickBurner", "Bin file not found!"));
    // Erasing the chip for nothing and then reporting "Download OK" would be a lie.
    if (file.size() == 0)
        return refuse(VOX_TEXT("QuickBurner", "Bin file is empty!"));
    // Without a selection there is no capacity, and only an empty file fits.
    const std::uint64_t capacityBits = CapacityBits(flash);
    if (capacityBits < std::uint64_t(file.size()) * 8)
        return refuse(VOX_TEXT("QuickBurner", "Bin file too big to fit in SPI flash!"));
    // A start address past the beginning must still leave room for the whole file.
    if (capacityBits / 8 < std::uint64_t(startAddress) + file.size())
        return refuse(VOX_TEXT("QuickBurner", "Bin file does not fit in SPI flash from the start address!"));
    return true;
}

} // namespace qb
