/*
 * Prepares the board's recognition pictures and clears its play state. The constructor loads the
 * pictures before it empties the positions, and the destructor ends the worker while those members
 * still exist.
 */
#include "game/CReruZidavodovBoard.h"

#include "capture/BitmapIds.h"

namespace tarnwick {

CReruZidavodovBoard::CReruZidavodovBoard() {
    for (std::int32_t value = 0; value < GlyphSetSize; ++value) {
        // Value 5 lands in glyphs[5] for black and glyphs[19] for red, the places BlackGlyph and
        // RedGlyph read. Resource ids must run on without gaps from each base.
        glyphs[value].LoadFromResource(BitmapIds::BlackGlyphBase + value);
        glyphs[GlyphSetSize + value].LoadFromResource(BitmapIds::RedGlyphBase + value);
    }
    // Tried in this order, before both glyph sets.
    const std::pair<std::uint16_t, std::int32_t> seconds[] = {{BitmapIds::RedEightSecond, 8},
                                                              {BitmapIds::RedTwoSecond, 2},
                                                              {BitmapIds::RedFourSecond, 4}};
    // The loop follows the size of secondDrawings, so the table above needs at least as many
    // entries.
    for (std::size_t i = 0; i < secondDrawings.size(); ++i) {
        secondDrawings[i].picture.LoadFromResource(seconds[i].first);
        secondDrawings[i].value = seconds[i].second;
    }
    alternateLayoutSign.LoadFromResource(BitmapIds::AlternateLayoutSign);
    undoButtonSign.LoadFromResource(BitmapIds::UndoButtonSign);
    stockButtonSign.LoadFromResource(BitmapIds::StockButtonSign);
    stockButtonSignAlt.LoadFromResource(BitmapIds::StockButtonSignAlt);
    splashSign.LoadFromResource(BitmapIds::SplashSign);
    interludeSign.LoadFromResource(BitmapIds::InterludeSign);
    interludeSign2.LoadFromResource(BitmapIds::InterludeSign2);
    interludeSign3.LoadFromResource(BitmapIds::InterludeSign3);
    loadingSign.LoadFromResource(BitmapIds::LoadingSign);
    okDialogSign.LoadFromResource(BitmapIds::OkDialogSign);
    scoreScreenSign.LoadFromResource(BitmapIds::ScoreScreenSign);
    boardSign.LoadFromResource(BitmapIds::BoardSign);
    for (std::uint16_t digit = 0; digit < digits.size(); ++digit) {
        // The index is the digit itself: digit 7 comes from DigitBase + 7, and its second drawing
        // from DigitSecondBase + 7.
        digits[digit].LoadFromResource(BitmapIds::DigitBase + digit);
        digitsSecond[digit].LoadFromResource(BitmapIds::DigitSecondBase + digit);
    }
    minusSign.LoadFromResource(BitmapIds::MinusSign);
    // During construction this virtual call runs this class's version, even for a class derived
    // further.
    ResetBoard();
}

CReruZidavodovBoard::~CReruZidavodovBoard() {
    EndWorker();
}

void CReruZidavodovBoard::ResetBoard() {
    // Takes no lock itself and leaves hintMoves alone; ClearHint empties that.
    liveState.Clear();
    triedMoves.clear();
    ResetProbe();
    lastGoodState.Clear();
}

void CReruZidavodovBoard::ClearHint() {
    const std::lock_guard<std::recursive_mutex> lock(stateLock);
    // Only the current hint goes; shownHint and bestLine keep their moves.
    hintMoves.clear();
}

}  // namespace tarnwick
