#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "capture/GameScreen.h"
#include "capture/ImageSearch.h"
#include "platform/CurrentDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "recognition/GlyphSignatures.h"
#include "recognition/TextRecog.h"
#include "table/TablePainter.h"
#include "table/TableView.h"
#include "table/art/Canvas.h"
#include "table/art/DigitArt.h"

namespace tarnwick {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

class PlayAgainScoreTest : public ::testing::Test {
  protected:
    ~PlayAgainScoreTest() override { LastWindowCapture = PixelBuffer{}; }

    // Paints the number in a play-again font on black and reads it back.
    std::string ReadPainted(std::int32_t number, PlayAgainFont font) {
        LastWindowCapture.Resize(300, 60);
        Canvas canvas(LastWindowCapture, {0, 0});
        PaintPlayAgainNumber(canvas, 10, 20, number, font);
        TextRecog reader;
        reader.SetTarget(game, 0, 0, GlyphCodes::PlayAgainScoreFont);
        return reader.ReadText(5, 15, 290, 40, kWhite, kBlack, false, 25, 1, true);
    }

    SimDesktop desktop;
    ScopedDesktop installed{desktop};
    WindowId game = desktop.AddWindow({"Pogo", "Chrome_WidgetWin_1", {0, 0, 800, 600}});
};

TEST_F(PlayAgainScoreTest, EveryDigitOfTheTableFontsIsReadBack) {
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows13), "1234567890");
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows9), "1234567890");
    // The table holds no 5 and no 6 of the 10-row font: they are unknown, not misread.
    EXPECT_EQ(ReadPainted(1234567890, PlayAgainFont::Rows10), "1234..7890");
}

TEST_F(PlayAgainScoreTest, GameOverScoreIsReadFromAPaintedPage) {
    for (std::int32_t score : {0, 7, 345, 90817}) {
        SCOPED_TRACE(score);
        TableView view;
        view.screen = ScreenKind::PlayAgain;
        view.score = score;
        const PageOptions options;
        LastWindowCapture = TablePainter::PaintPage(view, options);
        GameScreen screen;
        screen.window = game;
        screen.anchor = {options.areaLeft - GameArea::CaptureOffset.x,
                         options.areaTop - GameArea::CaptureOffset.y};
        EXPECT_EQ(screen.ReadGameOverScore(), score);
    }
}

}  // namespace
}  // namespace tarnwick
