#include "editor/session/messagetranslation.h"

#include <gtest/gtest.h>

#include <map>

namespace vox {
namespace {

// A small dictionary in the shape of the real one: plain texts, templates with places, a
// template whose translation puts its places in another order, and a generic template that a
// more specific one must win against.
const std::map<std::string, std::string> kDictionary = {
    {"Confirm Delete ?", "确认删除？"},
    {"Cannot read", "无法读取"},
    {"Cannot read %1: %2", "无法读取 %1：%2"},
    {"Cannot read %1", "无法读取 %1"},
    {"%1 \"%2\": %3.", "%1“%2”：%3。"},
    {"%1 No image was written.", "%1未写入映像文件。"},
    {"MP3/WMA to WAV Convert failed!\n%1", "MP3/WMA 转换为 WAV 失败！\n%1"},
    {"Cannot decode %1: %2", "无法解码 %1：%2"},
    {"its sound coding (%1) cannot be decoded", "无法解码其声音编码（%1）"},
    {"Cannot copy %1 to %2: %3", "%3：无法把 %1 复制到 %2"},
    {"Key %1 plays nothing: %2", "按键 %1 不播放任何内容：%2"},
    {"Key %1 plays nothing: its equation byte is %2, and equations are 0 to %3.",
     "按键 %1 不播放任何内容：它的组合字节为 %2，组合编号为 0 到 %3。"},
    {"%1 has no key table.", "%1没有按键表。"},
    {"One Line Mode", "单线模式"},
    {"%1 % flash used", "已用闪存 %1 %"},
    {"%1 s", "%1 秒"},
    {"%1 of %1", "%1 / %1"},
    {"%1%2", "never used: places alone match everything"},
};

MessageTranslation Dictionary()
{
    std::vector<std::string> templates;
    for (const auto &[source, translation] : kDictionary)
        templates.push_back(source);
    return MessageTranslation(templates, [](const std::string &source) { return kDictionary.at(source); });
}

TEST(MessageTranslation, FindsTheTemplateATextWasBuiltFromAndTranslatesWhatIsInside)
{
    struct Case
    {
        const char *text;
        const char *translated;
    };
    const Case cases[] = {
        {"Confirm Delete ?", "确认删除？"},
        {"Cannot read /home/me/a.wav: No such file or directory", "无法读取 /home/me/a.wav：No such file or directory"},
        {"Cannot read /home/me/a.wav", "无法读取 /home/me/a.wav"},
        // A file name with ": " of its own stays whole; the reason is the last part.
        {"Cannot read /home/me/a: b.wav: Permission denied", "无法读取 /home/me/a: b.wav：Permission denied"},
        // A message inside a message inside a message.
        {"MP3/WMA to WAV Convert failed!\nCannot decode /x/song.wma: its sound coding (wmapro) cannot be decoded",
         "MP3/WMA 转换为 WAV 失败！\n无法解码 /x/song.wma：无法解码其声音编码（wmapro）"},
        {"Cannot read \"/x/code.bin\": Is a directory. No image was written.",
         "无法读取“/x/code.bin”：Is a directory。未写入映像文件。"},
        // The translation puts the places in another order.
        {"Cannot copy /a.wav to /b/: No space left on device", "No space left on device：无法把 /a.wav 复制到 /b/"},
        // The most specific template wins; a value that is a known text is translated.
        {"Key 3 plays nothing: its equation byte is 0xFF, and equations are 0 to 219.",
         "按键 3 不播放任何内容：它的组合字节为 0xFF，组合编号为 0 到 219。"},
        {"Key 3 plays nothing: One Line Mode has no key table.", "按键 3 不播放任何内容：单线模式没有按键表。"},
        // A "%" not followed by a digit is plain text, in the template and in its translation.
        {"12.50 % flash used", "已用闪存 12.50 %"},
        {"2 s", "2 秒"},
        // The same place twice holds the same value.
        {"3 of 3", "3 / 3"},
        {"3 of 4", "3 of 4"},
        // Texts no template matches stay as they are, so do file names and system texts.
        {"voice.wav", "voice.wav"},
        {"", ""},
        {"Cannot read", "无法读取"},
        {"Cannot reading", "Cannot reading"},
    };
    const MessageTranslation translation = Dictionary();
    for (const Case &c : cases)
        EXPECT_EQ(translation.translate(c.text), c.translated) << c.text;
}

TEST(MessageTranslation, MatchNamesTheTemplateAndItsValues)
{
    const MessageTranslation translation = Dictionary();
    const std::optional<MessageTranslation::Match> found =
        translation.match("Cannot copy /a.wav to /b/: No space left on device");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->templateText, "Cannot copy %1 to %2: %3");
    EXPECT_EQ(found->values, (std::vector<std::string>{"/a.wav", "/b/", "No space left on device"}));
    EXPECT_FALSE(translation.match("Cannot read ")); // a place takes at least one character
    EXPECT_FALSE(translation.match("anything at all"));
}

} // namespace
} // namespace vox
