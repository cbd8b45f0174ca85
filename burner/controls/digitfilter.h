#pragma once

#include <optional>
#include <string>

namespace qb {

// What the number edits accept. Each answers the text the edit must show instead of `text`,
// or nothing when the text is already clean and stays as it is.
class DigitFilter
{
public:
    // Keeps "0" to "9", in order.
    static std::optional<std::string> decimal(const std::string &text);

    // Keeps "0" to "9" and "A" to "F", turning "a" to "f" into capitals.
    static std::optional<std::string> hexadecimal(const std::string &text);
};

} // namespace qb
