/*
 * Turns the text typed for a silence into a duration in milliseconds: LeadingInteger reads the
 * number, then EvaluateSilenceInput checks its range and the playlist's size.
 */
#include "editor/project/silenceinput.h"

#include <cctype>
#include <climits>

namespace vox {

long LeadingInteger(const std::string &text)
{
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long value = 0;
    // Once the value saturates it exceeds the limit on each later digit too, so it stays LONG_MAX,
    // which can still be negated.
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])); ++at)
        value = value > (LONG_MAX - 9) / 10 ? LONG_MAX : value * 10 + (text[at] - '0');
    return negative ? -value : value;
}

SilenceInputResult EvaluateSilenceInput(const std::string &text, SilenceUnit unit, int playlistUnits)
{
    const long value = LeadingInteger(text);
    if (unit == SilenceUnit::TenMilliseconds && (value < 1 || value > 255))
        return {std::nullopt, VOX_TEXT("CoreTexts", "Out of range! (1 - 255)")};
    if (unit == SilenceUnit::Seconds && (value < 1 || value > 10))
        return {std::nullopt, VOX_TEXT("CoreTexts", "Out of range! (1 - 10)")};
    if (playlistUnits > 255)
        return {std::nullopt, VOX_TEXT("CoreTexts", "Playlist full!")};
    // The range checks keep the product small: at most 255 * 10 = 2550 or 10 * 1000 = 10000.
    const int duration = static_cast<int>(value) * (unit == SilenceUnit::Seconds ? 1000 : 10);
    return {duration, {}};
}

} // namespace vox
