/*
 * Filters text down to digits. Filtering a cleaned text again answers nothing, which ends the
 * repeated call that FilteredEdit causes by setting it.
 */
#include "burner/controls/digitfilter.h"

namespace qb {

std::optional<std::string> DigitFilter::decimal(const std::string &text)
{
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digits += c;
    }
    // Characters are only ever dropped, so equal length means unchanged: "12a4" gives "124".
    if (digits.size() == text.size())
        return std::nullopt;
    return digits;
}

std::optional<std::string> DigitFilter::hexadecimal(const std::string &text)
{
    std::string digits;
    // Length cannot tell here, as "1f" becomes "1F".
    bool changed = false;
    for (const char c : text) {
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) {
            digits += c;
        } else if (c >= 'a' && c <= 'f') {
            digits += char(c - 'a' + 'A');
            changed = true;
        } else {
            changed = true;
        }
    }
    if (!changed)
        return std::nullopt;
    return digits;
}

} // namespace qb
