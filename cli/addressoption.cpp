/*
 * Parses an unsigned 32-bit address and accepts it only when the whole text is one number.
 */
#include "cli/addressoption.h"

#include <charconv>

namespace vox::cli {

std::optional<std::uint32_t> ParseAddress(const std::string &text)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char *first = text.data() + (hex ? 2 : 0);
    const char *last = text.data() + text.size();
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    // Refuses overflow, empty text and leftovers: "0x10" gives 16, but "0x" alone is read as
    // decimal and stops at the x.
    if (error != std::errc() || end != last || first == last)
        return std::nullopt;
    return value;
}

} // namespace vox::cli
