/*
 * Checks Text, a message that keeps its context, source string and values apart until it is
 * rendered. Because they stay apart, a translation can replace the source while the values pass
 * through untouched. The tests cover filling the numbered places, translating, rewriting paths
 * inside values, and comparison.
 */
#include "common/text.h"

#include <gtest/gtest.h>

#include <map>
#include <type_traits>

namespace vox {
namespace {

// An unmarked text does not compile where the user would read it: marked or verbatim only.
static_assert(!std::is_convertible_v<std::string, Text>);
static_assert(!std::is_convertible_v<const char *, Text>);
// Not even an explicit construction from a string compiles; Text::verbatim is the way in for words
// that are not to be translated.
static_assert(!std::is_constructible_v<Text, std::string>);

const std::map<std::string, std::string> kChinese = {
    {"Cannot read %1: %2", "无法读取 %1：%2"},
    {"%1 s", "%1 秒"},
    {"it is empty", "文件是空的"},
    {"Cannot copy %1 to %2: %3", "无法把 %2 从 %1 复制过来：%3"},
};

std::string InChinese(const Text &text)
{
    // The callback gets each translatable source with its places still unfilled, such as "Cannot
    // read %1: %2". A source without an entry comes back unchanged.
    return text.render([](const char *context, const std::string &source) {
        EXPECT_STREQ(context, "CoreTexts");
        const auto found = kChinese.find(source);
        return found == kChinese.end() ? source : found->second;
    });
}

TEST(Text, EnglishFillsThePlacesInOrderWithNestedTextsAndNumbers)
{
    const Text reason = VOX_TEXT("CoreTexts", "it is empty");
    EXPECT_EQ(VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg("/music/a.wav").arg(reason).english(),
              "Cannot read /music/a.wav: it is empty");
    // A percent sign with no digit after it is ordinary text, so only "%1" is filled.
    EXPECT_EQ(VOX_TEXT("CoreTexts", "%1 % flash used").arg(42).english(), "42 % flash used");
    EXPECT_EQ(Text::verbatim("RK4500 %1").english(), "RK4500 %1");
    EXPECT_TRUE(Text().empty());
}

TEST(Text, TranslatesTheTextsButNeverTheValues)
{
    // A file name that reads like a text of the program stays as it is.
    EXPECT_EQ(InChinese(VOX_TEXT("CoreTexts", "Cannot read %1: %2")
                            .arg("/music/take 10 s")
                            .arg("No such file or directory")),
              "无法读取 /music/take 10 s：No such file or directory");
    // A nested reason is translated, and a translation may put the places in another order.
    EXPECT_EQ(InChinese(VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg("a.wav").arg(VOX_TEXT("CoreTexts", "it is empty"))),
              "无法读取 a.wav：文件是空的");
    // Places go by number, not by position: the translation names %2 first, so "b" comes before
    // "a".
    EXPECT_EQ(InChinese(VOX_TEXT("CoreTexts", "Cannot copy %1 to %2: %3").arg("a").arg("b").arg("c")),
              "无法把 b 从 a 复制过来：c");
}

TEST(Text, APathInTheValuesIsWrittenAsAnother)
{
    // The path sits in a nested text, so the replacement has to descend into values that are texts
    // themselves. The closing slash in the searched prefix keeps "/proc/self/fd/71/" from
    // matching.
    const Text reason = VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg("/proc/self/fd/7/a.wav").arg("gone");
    const Text message = VOX_TEXT("CoreTexts", "%1 (%2)").arg(reason).arg("/proc/self/fd/71/b.wav");
    EXPECT_EQ(message.replacedInValues("/proc/self/fd/7/", "/p.vxproj.sound/").english(),
              "Cannot read /p.vxproj.sound/a.wav: gone (/proc/self/fd/71/b.wav)");
    EXPECT_EQ(message.replacedInValues("/proc/self/fd/7/", "/p.vxproj.sound/").source(), "%1 (%2)");
}

TEST(Text, AValueIsNotReadForPlaces)
{
    // The first value looks like two places, yet "x" goes only into the %2 of the source.
    EXPECT_EQ(VOX_TEXT("CoreTexts", "Cannot read %1: %2").arg("%2%1").arg("x").english(), "Cannot read %2%1: x");
}

TEST(Text, ComparesContextSourceAndValues)
{
    const std::string context = "CoreTexts"; // another pointer to the same context
    EXPECT_EQ(VOX_TEXT("CoreTexts", "%1 s").arg(3), Text(context.c_str(), "%1 s").arg(3));
    EXPECT_FALSE(VOX_TEXT("CoreTexts", "%1 s").arg(3) == VOX_TEXT("CoreTexts", "%1 s").arg(4));
    // Both read "%1 s" in English, but one is translatable and the other is not, so they differ.
    EXPECT_FALSE(VOX_TEXT("CoreTexts", "%1 s") == Text::verbatim("%1 s"));
}

} // namespace
} // namespace vox
