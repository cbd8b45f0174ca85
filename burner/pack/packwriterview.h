#pragma once

#include "common/flashsize.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace qb {

// What the pack writer's conversions show while they run: the status line, the busy cursor and
// how many files are converted. The conversions may run on a thread of their own; a window then
// posts these calls to its own thread.
class PackProgress
{
public:
    virtual ~PackProgress() = default;

    virtual void statusLine(const std::string &text) = 0;
    // The busy cursor, on while the lists are converted.
    virtual void setBusy(bool) {}
    // `done` of the `total` files of both lists are converted.
    virtual void filesConverted(std::size_t /*done*/, std::size_t /*total*/) {}
};

// What the pack writer's Write shows besides its message boxes, and the flash write it leaves
// to the window (the progress dialog). Called on the thread that runs Write, except the
// conversions' reports when they run on a thread of their own (PackWriteCommand::setProgress).
class PackWriterView : public PackProgress
{
public:
    // The flash the packed image is written into (the download pane's size); none when no size
    // is chosen.
    virtual std::optional<vox::FlashSize> flashSize() const = 0;
    // Writes `packedFile` into the flash from `startAddress`; true when every byte was written
    // and, where the programmer can read, reads back the same. `note` receives what the read-back
    // found ("Verified: N bytes match"). The writer shows its own messages.
    virtual bool writeToFlash(int memoryType, const std::filesystem::path &packedFile, std::uint32_t startAddress,
                              std::string &note) = 0;
};

} // namespace qb
