#pragma once

#include "common/flashsize.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qb {

// What the pack writer's Write shows besides its message boxes, and the flash write it leaves
// to the window (the progress dialog). statusLine and setBusy may be called from the thread
// that runs the conversions; a window posts them.
class PackWriterView
{
public:
    virtual ~PackWriterView() = default;

    virtual void statusLine(const std::string &text) = 0;
    // The busy cursor, on while the lists are converted.
    virtual void setBusy(bool) {}
    // The flash the packed image is written into (the download pane's size); none when no size
    // is chosen.
    virtual std::optional<vox::FlashSize> flashSize() const = 0;
    // Writes `packedFile` into the flash from `startAddress`; true when every byte was written.
    // The writer shows its own messages.
    virtual bool writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t startAddress) = 0;
};

} // namespace qb
