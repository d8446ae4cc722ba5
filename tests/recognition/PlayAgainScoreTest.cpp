/*
 * Checks that scores drawn in the play-again fonts are read back correctly, at two levels. The
 * first test paints a bare number and reads it with TextRecog alone; the second paints a whole
 * page and goes through BoardReader, which also has to find the score from the anchor point.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "locate/GameScreen.h"
#include "recognition/BoardReader.h"
#include "recognition/GlyphSignatures.h"
#include "recognition/TextRecog.h"
#include "table/TablePainter.h"
#include "table/TableView.h"
#include "table/art/Canvas.h"
#include "table/art/DigitArt.h"

namespace tarnwick {
namespace {

constexpr COLORREF White = 0xFFFFFF;
constexpr COLORREF Black = 0x000000;

class PlayAgainScoreTest : public ::testing::Test {
  protected:
    // Paints the number in a play-again font on black and reads it back.
    static std::string ReadPainted(std::int32_t number, PlayAgainFont font) {
        // The number is painted at (10, 20) and the reading window starts at (5, 15), so the first
        // digit has background on its left and above it.
        PixelBuffer picture;
        picture.Resize(300, 60);
        Canvas canvas(picture, {0, 0});
        PaintPlayAgainNumber(canvas, 10, 20, number, font);
        const TextRecog reader(GlyphCodes::PlayAgainScoreFont);
        return reader.ReadText(
            picture, {5, 15, 290, 40},
            {.text = White, .background = Black, .tolerance = 25, .gap = 1, .trim = true});
    }
};

TEST_F(PlayAgainScoreTest, EveryDigitOfTheTableFontsIsReadBack) {
    // 1234567890 holds each digit once and still fits into 32 signed bits (the limit is
    // 2147483647).
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows13), "1234567890");
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows9), "1234567890");
    // The table holds no 5 and no 6 of the 10-row font: they are unknown, not misread.
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows10), "1234..7890");
}

TEST_F(PlayAgainScoreTest, GameOverScoreIsReadFromAPaintedPage) {
    const BoardReader reader;
    for (std::int32_t score : {0, 7, 345, 90817}) {
        SCOPED_TRACE(score);
        TableView view;
        view.screen = ScreenKind::PlayAgain;
        view.score = score;
        const PageOptions options;
        const PixelBuffer page = TablePainter::PaintPage(view, options);
        // The reader expects the anchor, and the game area lies CaptureOffset away from it. The
        // page options give the area's corner, so the offset is subtracted to get back to the
        // anchor.
        const Point anchor = {options.areaLeft - GameArea::CaptureOffset.x,
                              options.areaTop - GameArea::CaptureOffset.y};
        EXPECT_EQ(reader.ReadPlayAgainScore(page, anchor), score);
    }
}

}  // namespace
}  // namespace tarnwick
