#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vox::cli {

// A 32-bit flash address given on the command line, decimal or 0x hexadecimal.
std::optional<std::uint32_t> ParseAddress(const std::string &text);

} // namespace vox::cli
