#pragma once

#include <string>
#include <string_view>

namespace vox {

// Converts UTF-16 little-endian bytes to UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16LeToUtf8(std::string_view utf16Bytes);

} // namespace vox
