/*
 * Checks the burner window's small controls one at a time, without the window. Input goes in as
 * key presses or calls, and the results are read from the control's text or from single pixels of
 * a grabbed picture. The sample points lie away from text and edges, so that fonts and styles do
 * not decide the outcome.
 */
#include "burner/controls/ccentercombobox.h"
#include "burner/controls/ccolorstatic.h"
#include "burner/controls/cdecedit.h"
#include "burner/controls/chexedit.h"
#include "burner/controls/cpreviewwnd.h"
#include "burner/controls/ctextprogressctrl.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

using namespace qb;

TEST(NumberEdits, KeepOnlyTheirDigitsWithTheCaretAtTheEnd)
{
    C_DecEdit decimal;
    QTest::keyClicks(&decimal, "1a5");
    EXPECT_EQ(decimal.text(), "15");
    EXPECT_EQ(decimal.cursorPosition(), 2);

    C_HexEdit hex;
    QTest::keyClicks(&hex, "ff");
    EXPECT_EQ(hex.text(), "FF");
    hex.clear();
    // Only the x is dropped and both zeros stay, so "0x1000" becomes the five characters "01000".
    hex.insert("0x1000"); // what a paste does
    EXPECT_EQ(hex.text(), "01000");
    EXPECT_EQ(hex.cursorPosition(), 5);
    hex.setText("12ab");
    EXPECT_EQ(hex.text(), "12AB");
}

TEST(ColorStatic, OwnColoursAndTheSystemsByDefault)
{
    C_ColorStatic swatch;
    EXPECT_EQ(swatch.GetBackgroundColor(), QApplication::palette().color(QPalette::Button));
    swatch.SetBackgroundColor(QColor(10, 20, 30));
    swatch.SetTextColor(QColor(245, 235, 225));
    EXPECT_EQ(swatch.GetBackgroundColor(), QColor(10, 20, 30));
    EXPECT_EQ(swatch.palette().color(QPalette::WindowText), QColor(245, 235, 225));
    swatch.resize(80, 20);
    EXPECT_EQ(swatch.grab().toImage().pixelColor(2, 2), QColor(10, 20, 30)); // a dark swatch
    // An invalid QColor stands for "no colour of its own", so the control goes back to the
    // palette's Button colour.
    swatch.SetBackgroundColor(QColor()); // back to the system's
    EXPECT_EQ(swatch.GetBackgroundColor(), QApplication::palette().color(QPalette::Button));
}

TEST(PreViewWnd, DrawsThePictureLetterboxedOnItsBackground)
{
    C_PreViewWnd preview;
    // Without a frame the whole 100 x 100 area is free for the picture, which the rectangles below
    // rely on.
    preview.setFrameStyle(QFrame::NoFrame);
    preview.resize(100, 100);
    QImage wide(256, 128, QImage::Format_RGB32);
    wide.fill(QColor(0, 0, 255));
    preview.SetImage(wide);
    // 256 x 128 scaled to a width of 100 is 50 high, which leaves (100 - 50) / 2 = 25 rows above
    // and below. Row 10 is therefore background and row 50 is picture.
    EXPECT_EQ(preview.ImageRect(), QRect(0, 25, 100, 50));
    QImage shown = preview.grab().toImage();
    EXPECT_EQ(shown.pixelColor(50, 10), QColor(255, 255, 255));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(0, 0, 255));

    QImage tall(128, 256, QImage::Format_RGB32);
    tall.fill(QColor(0, 255, 0));
    preview.SetImage(tall);
    preview.SetBackgroundColor(QColor(10, 20, 30));
    // The tall picture turns this round: 50 wide, with 25 columns on each side.
    EXPECT_EQ(preview.ImageRect(), QRect(25, 0, 50, 100));
    shown = preview.grab().toImage();
    EXPECT_EQ(shown.pixelColor(10, 50), QColor(10, 20, 30));
    EXPECT_EQ(shown.pixelColor(50, 50), QColor(0, 255, 0));

    preview.SetImage(QImage()); // a picture that could not be decoded: only the background
    EXPECT_TRUE(preview.ImageRect().isEmpty());
    EXPECT_EQ(preview.grab().toImage().pixelColor(50, 50), QColor(10, 20, 30));
}

TEST(TextProgressCtrl, ShowsThePercentageOrItsOwnText)
{
    CTextProgressCtrl bar;
    bar.setFrameStyle(QFrame::NoFrame);
    bar.resize(200, 20);
    // SetPos answers the position before the call: first 0, then 33.
    EXPECT_EQ(bar.SetPos(33), 0);
    EXPECT_EQ(bar.SetPos(50), 33);
    EXPECT_EQ(bar.DisplayedText(), "50%");
    const QImage shown = bar.grab().toImage();
    // At 50% of 200 pixels the bar ends near x = 100, so x = 5 is filled and x = 195 is not.
    EXPECT_EQ(shown.pixelColor(5, 2), bar.palette().color(QPalette::Highlight));
    EXPECT_EQ(shown.pixelColor(195, 2), bar.palette().color(QPalette::Base));

    bar.SetWindowText("Erasing");
    EXPECT_EQ(bar.DisplayedText(), "Erasing");
    bar.SetWindowText("");
    bar.SetShowText(false);
    EXPECT_EQ(bar.DisplayedText(), "");
    bar.SetShowText(true);
    // A percentage of this range would divide by 5 - 5 = 0, so no text is shown, although text is
    // switched on again.
    bar.SetRange(5, 5); // an empty range draws nothing
    EXPECT_EQ(bar.DisplayedText(), "");
}

TEST(CenterComboBox, DrawsTheChosenItemCentred)
{
    C_CenterComboBox combo;
    combo.addItems({"APM", "MDM"});
    combo.resize(200, 24);
    const QImage shown = combo.grab().toImage();
    // The text's dark pixels lie around the middle of the field, not at its left edge.
    int left = shown.width();
    int right = 0;
    // The scan stops at 160 of 200 columns to leave out the drop-down arrow, and skips the rows
    // near the frame.
    for (int x = 0; x < 160; ++x) {
        for (int y = 4; y < 20; ++y) {
            if (shown.pixelColor(x, y).lightness() < 80) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    ASSERT_LT(left, right);
    EXPECT_GT(left, 40);
}
