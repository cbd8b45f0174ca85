#include "burner/controls/progresstext.h"

#include <algorithm>

namespace qb {

// In 64 bits, so that no range or width can overflow the products.
std::optional<int> ProgressText::barWidth(int position, int lower, int upper, int clientWidth)
{
    if (lower >= upper)
        return std::nullopt;
    const long long width = (long long)(position - lower) * clientWidth / (long long)(upper - lower);
    return int(std::clamp<long long>(width, 0, clientWidth)); // a position outside the range fills nothing or all
}

std::optional<std::string> ProgressText::text(int position, int lower, int upper, const std::string &ownText)
{
    if (lower >= upper)
        return std::nullopt;
    if (!ownText.empty())
        return ownText;
    const long long percent = (long long)(position - lower) * 100 / (long long)(upper - lower);
    return std::to_string(percent) + "%";
}

} // namespace qb
