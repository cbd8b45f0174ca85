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
std::optional<std::string> NotAFile(const std::string &path)
{
    std::error_code error;
    switch (std::filesystem::status(vox::PathFromUtf8(path), error).type()) {
    case std::filesystem::file_type::directory:
        return "a folder";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    case std::filesystem::file_type::fifo:
        return "a FIFO (named pipe)";
    case std::filesystem::file_type::socket:
        return "a socket";
    default:
        return std::nullopt;
    }
}

} // namespace

bool DownloadCheck::run(const std::string &path, FlashChoice flash, std::uint32_t startAddress,
                        vox::UserPort &port)
{
    const auto refuse = [&port](const std::string &text) {
        port.showMessage(DownloadPaneCaption, text, vox::MessageIcon::None);
        return false;
    };
    if (path.empty())
        return refuse("Pls choose a bin file!");
    if (const std::optional<std::string> kind = NotAFile(path))
        return refuse("Bin file is " + *kind + ", not a file!");
    ImageFile file;
    if (!file.open(vox::PathFromUtf8(path)))
        return refuse(file.tooLarge() ? "Bin file too big to fit in SPI flash!" : "Bin file not found!");
    // Erasing the chip for nothing and then reporting "Download OK" would be a lie.
    if (file.size() == 0)
        return refuse("Bin file is empty!");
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
