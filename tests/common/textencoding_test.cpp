#include "common/textencoding.h"

#include <gtest/gtest.h>

namespace vox {
namespace {

TEST(Utf16LeToUtf8, ConvertsAllRangesAndReplacesBrokenSurrogates)
{
    const struct
    {
        std::string utf16;
        std::string utf8;
    } cases[] = {
        {std::string("a\0", 2), "a"},
        {std::string("\xE9\x00", 2), "\xC3\xA9"},                 // é
        {std::string("\x2D\x4E", 2), "\xE4\xB8\xAD"},             // 中
        {std::string("\x3D\xD8\x00\xDE", 4), "\xF0\x9F\x98\x80"}, // 😀
        {std::string("\x3D\xD8", 2), "\xEF\xBF\xBD"},             // lone high surrogate
        {std::string("a\0b", 3), "a"},                            // odd trailing byte dropped
    };
    for (const auto &c : cases)
        EXPECT_EQ(Utf16LeToUtf8(c.utf16), c.utf8);
}

// A name prints as one line that tells its bytes apart: breaks, backslashes, control characters
// and bytes outside valid UTF-8 are escaped; valid UTF-8, also four-byte forms, stays.
TEST(EscapedText, KeepsANameOnOneLineAndItsBytesVisible)
{
    const struct
    {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain.wav", "plain.wav"},
        {"a\nb\tc\rd.wav", "a\\nb\\tc\\rd.wav"},
        {"back\\slash", "back\\\\slash"},
        {"bell\x07\x7F", "bell\\x07\\x7F"},
        {"caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x98\x80"},
        {"caf\xE9.wav", "caf\\xE9.wav"},                       // Latin-1
        {"\xC0\xAF", "\\xC0\\xAF"},                          // overlong "/"
        {"\xED\xA0\x80", "\\xED\\xA0\\x80"},                 // a surrogate
        {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},        // past U+10FFFF
        {"cut \xE4\xB8", "cut \\xE4\\xB8"},                  // sequence cut short
    };
    for (const auto &c : cases)
        EXPECT_EQ(EscapedText(c.text), c.escaped) << c.escaped;
}

} // namespace
} // namespace vox
