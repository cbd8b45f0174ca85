#pragma once

#include <optional>
#include <string>

namespace qb {

// The arithmetic of the text progress bar: how much of its width the bar covers and what text
// it shows. An empty range (lower >= upper) draws nothing.
class ProgressText
{
public:
    // The filled part in pixels; nothing for an empty range.
    static std::optional<int> barWidth(int position, int lower, int upper, int clientWidth);

    // The control's own text when it has one, else the percentage as "33%"; nothing for an empty range.
    static std::optional<std::string> text(int position, int lower, int upper, const std::string &ownText);
};

} // namespace qb
