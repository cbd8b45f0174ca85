/*
 * Checks the rules behind the controls with plain values: filtering typed digits, fitting a
 * picture into a window, progress text and bar width, and bicubic scaling. The functions are
 * called directly, so no window is needed and the tests share no state. In the tables an empty
 * optional is an answer of its own, distinct from an empty string or a zero.
 */
#include "burner/controls/bicubicscaler.h"
#include "burner/controls/digitfilter.h"
#include "burner/controls/letterbox.h"
#include "burner/controls/progresstext.h"

#include <gtest/gtest.h>

#include <vector>

using namespace qb;

TEST(ControlRules, WhatTheNumberEditsAccept)
{
    // nullopt means the typed text may stay; a string is what replaces it. "FF" is valid hex and
    // stays, "ff" becomes "FF", and as decimal both lose all their characters and give "".
    struct Case { std::string typed; std::optional<std::string> decimal; std::optional<std::string> hex; };
    const std::vector<Case> cases = {
        {"15", std::nullopt, std::nullopt},
        {"1a5", "15", "1A5"},
        {"ff", "", "FF"},
        {"FF", "", std::nullopt},
        {"0x1000", "01000", "01000"},
        {"12 34", "1234", "1234"},
        {"fG9", "9", "F9"},
        {"", std::nullopt, std::nullopt},
        {"\xd0\x90" "7", "7", "7"}, // a Cyrillic letter
    };
    for (const Case &c : cases) {
        EXPECT_EQ(DigitFilter::decimal(c.typed), c.decimal) << c.typed;
        EXPECT_EQ(DigitFilter::hexadecimal(c.typed), c.hex) << c.typed;
    }
}

TEST(ControlRules, LetterboxRectangles)
{
    // The picture keeps its proportions and is centred. For 3 × 1 in 200 × 100 the height is 200 /
    // 3, cut to 66, and the top is (100 - 66) / 2 = 17.
    struct Case { int windowWidth, windowHeight, imageWidth, imageHeight; PixelRect expected; };
    const std::vector<Case> cases = {
        {100, 100, 256, 128, {0, 25, 100, 50}},
        {100, 100, 128, 256, {25, 0, 50, 100}},
        {100, 100, 64, 64, {0, 0, 100, 100}},
        {101, 100, 256, 128, {0, 25, 101, 50}},   // halves drop the remainder
        {100, 33, 100, 100, {33, 0, 33, 33}},
        {200, 100, 3, 1, {0, 17, 200, 66}},       // fractions dropped
        {100, 100, 0, 0, {}},                     // a picture that could not be decoded
        {0, 100, 10, 10, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LetterboxRect(c.windowWidth, c.windowHeight, c.imageWidth, c.imageHeight), c.expected)
            << c.windowWidth << "x" << c.windowHeight << " " << c.imageWidth << "x" << c.imageHeight;
}

TEST(ControlRules, TextProgressTextAndWidth)
{
    // The width is a share of the 300 passed below: 15 in 10..20 is 50%, so 150. The text may
    // leave 0..100%, but the width may not.
    struct Case { int position, lower, upper; std::string own; std::optional<std::string> text; std::optional<int> width; };
    const std::vector<Case> cases = {
        {33, 0, 100, "", "33%", 99},
        {33, 0, 100, "Erasing", "Erasing", 99},
        {0, 0, 100, "", "0%", 0},
        {100, 0, 100, "", "100%", 300},
        {50, 0, 200, "", "25%", 75},
        {15, 10, 20, "", "50%", 150},
        {150, 0, 100, "", "150%", 300}, // the bar stops at the edge
        {-5, 0, 100, "", "-5%", 0},
        {5, 5, 5, "", std::nullopt, std::nullopt}, // an empty range draws nothing
        {5, 9, 5, "x", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProgressText::text(c.position, c.lower, c.upper, c.own), c.text) << c.position;
        EXPECT_EQ(ProgressText::barWidth(c.position, c.lower, c.upper, 300), c.width) << c.position;
    }
}

TEST(ControlRules, BicubicScalingKeepsAPlainPictureAndItsEdges)
{
    // A 2 × 2 picture, left column red, right column blue, scaled to 8 × 8.
    const std::vector<std::uint8_t> source = {255, 0, 0, 255, 0, 0, 255, 255, 255, 0, 0, 255, 0, 0, 255, 255};
    std::vector<std::uint8_t> target(8 * 8 * 4);
    // The third number is the bytes in a row: 2 × 4 = 8 for the source and 8 × 4 = 32 for the
    // target.
    ASSERT_TRUE(ScaleBicubic(source.data(), {2, 2, 8}, target.data(), {8, 8, 32}));
    const auto pixel = [&](int x, int y) { return std::vector<std::uint8_t>(&target[(y * 8 + x) * 4], &target[(y * 8 + x) * 4 + 4]); };
    EXPECT_EQ(pixel(0, 3), (std::vector<std::uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(7, 3), (std::vector<std::uint8_t>{0, 0, 255, 255}));
    EXPECT_GT(pixel(3, 3)[0], pixel(4, 3)[0]); // red fades towards the blue side
    // A source without pixels must be reported as a failure.
    EXPECT_FALSE(ScaleBicubic(source.data(), {0, 0, 0}, target.data(), {8, 8, 32}));
}
