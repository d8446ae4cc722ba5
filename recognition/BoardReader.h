#pragma once

#include <vector>

#include "game/CardsData.h"
#include "game/ScreenKind.h"
#include "look/CExtBitmap.h"
#include "recognition/CardReader.h"
#include "recognition/DigitReader.h"
#include "recognition/Reading.h"
#include "recognition/TextRecog.h"

namespace tarnwick {

// Turns one capture of the game area into a Reading: which of the game's screens it shows
// and, for the playing board, the position. It owns every recognition template, loaded
// once when it is built, and neither clicks nor remembers anything between readings, so
// one reader may serve several threads.
class BoardReader {
  public:
    BoardReader();

    // Reads a 570 x 380 capture of the game area; `around` lets it see the play-again
    // screen, which the page draws beside the game area.
    Reading Read(const CExtBitmap& gameArea, const AroundGameArea& around = {}) const;

    const CardReader& Cards() const { return cards; }
    const DigitReader& Digits() const { return digits; }
    // The score the play-again screen shows above its button, in a window capture whose
    // game area has its anchor at `anchor`; 0 when nothing is readable there.
    std::int32_t ReadPlayAgainScore(const PixelBuffer& window, Point anchor) const;
    // The top-left corners of the cards a board in `layout` shows, found by their outlines
    // alone (a card whose glyph no picture matches is found too) where the reader reads
    // cards: the layout's scan lines, then the waste, the star pile and the stock.
    static std::vector<Point> CardCorners(const CExtBitmap& gameArea, LayoutKind layout);
    // The signatures of the play-again score's glyphs in reading order, as the text reader
    // compares them with its table.
    static std::vector<std::vector<std::int32_t>> PlayAgainScoreSignatures(
        const PixelBuffer& window, Point anchor);

  private:
    // The game's screens other than the playing board, in the order they are told apart;
    // Board when the board's sign is seen, None when nothing is recognised.
    ScreenKind RecogniseScreen(const CExtBitmap& image, const AroundGameArea& around,
                               Reading& reading) const;
    // Reads the layout's cards into `position`, row by row, as far as cards are seen.
    void ScanLayout(const CExtBitmap& image, LayoutKind layout, CardsData& position) const;
    // Reads waste, star pile and stock; true when the board is at rest.
    bool ReadStandardPiles(const CExtBitmap& image, CardsData& position) const;

    CardReader cards;
    DigitReader digits;
    TextRecog playAgainScore;
    CExtBitmap alternateLayoutSign;
    CExtBitmap undoButtonSign;
    CExtBitmap stockButtonSign;
    CExtBitmap stockButtonSignAlt;
    CExtBitmap splashSign;
    CExtBitmap interludeSign;
    CExtBitmap interludeSign2;
    CExtBitmap interludeSign3;
    CExtBitmap loadingSign;
    CExtBitmap okDialogSign;
    CExtBitmap scoreScreenSign;
    CExtBitmap boardSign;
};

}  // namespace tarnwick
