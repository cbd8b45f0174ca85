#pragma once

#include "common/text.h"

#include <optional>
#include <string>

namespace vox {

// The unit selector of the "Add Silence" dialog: "10ms" (the start value) or "s".
enum class SilenceUnit { TenMilliseconds, Seconds };

// The integer at the start of `text` as the editor's number fields read it: leading blanks, a
// sign and the leading digits; 0 when there are none. Saturates instead of overflowing.
long LeadingInteger(const std::string &text);

// What OK in the "Add Silence" dialog gives: a duration, or a message to show (caption: the
// program's name) while the dialog stays open.
struct SilenceInputResult
{
    std::optional<int> durationMs;
    Text message;
};

// Checks the dialog's edit text and unit for a playlist of `playlistUnits` units. The number is
// the decimal integer at the start of the text (leading blanks and a sign allowed, 0 when there
// is none).
SilenceInputResult EvaluateSilenceInput(const std::string &text, SilenceUnit unit, int playlistUnits);

} // namespace vox
