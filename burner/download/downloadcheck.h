#pragma once

#include "burner/download/flashchoice.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vox {
class UserPort;
}

namespace qb {

// The Download command's checks before a worker starts: a path is chosen, the file opens, and
// it fits in the selected flash from the start address. Each refusal is told through the port.
class DownloadCheck
{
public:
    static bool run(const std::string &path, FlashChoice flash, std::uint32_t startAddress,
                    vox::UserPort &port);
};

} // namespace qb
