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

} // namespace
} // namespace vox
