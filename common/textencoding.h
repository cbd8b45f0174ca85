#pragma once

#include <string>
#include <string_view>

namespace vox {

// Converts UTF-16 little-endian bytes to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view utf16Bytes);

// A name as one line of printable text: a line break, a tab or a carriage return becomes "\n",
// "\t" or "\r", a backslash "\\", and any other control character or byte that is not part
// of valid UTF-8 "\xNN". Valid UTF-8 stays as it is.
std::string EscapedText(std::string_view text);

} // namespace vox
