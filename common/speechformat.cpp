/*
 * Maps a speech format to its short name and back, whatever the letter case of the name read.
 */
#include "common/speechformat.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace vox::codec {

std::string_view FormatName(SpeechFormat format)
{
    return format == SpeechFormat::Mdm ? "MDM" : "APM";
}

std::optional<SpeechFormat> FormatFromName(std::string_view name)
{
    std::string upper(name);
    // toupper is undefined for a negative char, so bytes pass as unsigned.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    if (upper == "MDM")
        return SpeechFormat::Mdm;
    if (upper == "APM")
        return SpeechFormat::Apm;
    return std::nullopt;
}

} // namespace vox::codec
