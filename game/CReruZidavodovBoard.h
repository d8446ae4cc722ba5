#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "capture/CExtBitmap.h"
#include "game/Board.h"
#include "game/Card.h"
#include "game/CardsData.h"
#include "game/Move.h"
#include "game/MoveSearch.h"
#include "recognition/ScreenKind.h"

namespace tarnwick {

// The Golf Solitaire board: reads the game area into the live position, counts finished
// games, and answers the game's other screens. All recognition templates are loaded once,
// when the board is built; a template without a resource stays empty and never matches.
class CReruZidavodovBoard : public Board, private TriedMoves {
  public:
    // The deepest search of hint selection: lines of nine plays.
    static constexpr std::int32_t DeepestSearch = 8;
    // Hint delays after a click: a red play greys the layout, which the game animates.
    static constexpr std::int32_t RedPlayDelayMs = 450;
    static constexpr std::int32_t PlayDelayMs = 350;
    static constexpr std::int32_t AlternatePlayDelayMs = 300;
    // Clicks above this line are plays on the layout; the piles and buttons lie lower.
    static constexpr std::int32_t LayoutClickLimitY = 304;

    CReruZidavodovBoard();
    ~CReruZidavodovBoard() override;

    std::string GetGameName() const override;

    // Empties the live and the last good position.
    void ResetBoard() override;
    // One reading: the screen (or `source`) into the live position and the status text.
    // Always true; the outcome is in boardVisible, statusText, liveState and the counters.
    bool ReadBoard(const Rect& rect, const CExtBitmap* source) override;
    bool ReadSpecialScreens(const CExtBitmap& image) override;
    bool ComputeHint(bool refresh) override;
    void ClearHint() override;
    void ResetCounters() override;
    void SaveShownHint() override;
    bool IsHintUnchanged() override;
    void GetCaptureRect(Rect& rect) const override;

    // Clicks a move on the game while moves are played, and records layout plays as tried.
    // False when the user holds the primary button.
    bool PlayMove(const Move& move);
    void ResetProbe();
    void StartProbe();
    void ExcludeTriedProbeMoves();
    bool IsTargetOnBoard(const Move& move) const;
    bool IsTriedMove(const Move& move) const override;
    bool IsProbeMove(const Move& move) const;

    // Whether a card's outline corner lies at (x, y) and which card it is. On false the
    // card's value is NoCard and it is locked. `blackOnly` tries the black glyphs only.
    bool RecogniseCard(std::int32_t x, std::int32_t y, const CExtBitmap& image, Card& card,
                       bool blackOnly) const;
    // The same for a place of the star pile, whose top card can only be the star.
    bool RecogniseStarPileCard(std::int32_t x, std::int32_t y, const CExtBitmap& image,
                               Card& card) const;
    // The number whose digits start at or right of (x, y): up to 50 columns are tried.
    std::int32_t ReadNumber(const CExtBitmap& image, std::int32_t x, std::int32_t y) const;

    CardsData liveState;
    CardsData lastGoodState;
    std::vector<Move> hintMoves;
    std::vector<Move> shownHint;
    std::vector<Move> bestLine;
    std::vector<Move> triedMoves;
    std::vector<Move> probeMoves;
    bool probing = false;
    bool probeCommitted = false;
    bool alternateLayout = false;
    bool undoVisible = false;
    int captureDepth = 0;
    std::int32_t waitCount = 0;
    std::int32_t gamesPlayed = 0;
    std::int32_t tokens = 0;
    std::int32_t lastScore = 0;
    std::int32_t bestTokens = 0;
    bool scoreCounted = false;
    CExtBitmap okPicture;
    bool playAgain = false;
    // What the last reading saw, for tools and tests that report a reading.
    ScreenKind lastScreen = ScreenKind::None;

    // For reports of a run: every game the board counted, with the clock and the number of
    // hint computations at that moment, and the wall time of each computation after its
    // reading. Guarded by the state lock.
    struct CountedGame {
        std::int32_t score = 0;
        std::uint32_t tick = 0;
        std::size_t hints = 0;
    };
    std::vector<CountedGame> countedGames;
    std::vector<double> hintMicros;

  private:
    // The first play of the best line, or the single plays, the stock and the buttons when
    // no line is usable; the state lock is held.
    bool ChooseHint(std::unique_lock<std::recursive_mutex>& lock);
    bool PlaySinglePlay();
    void PlayNoPlay();
    // Appends the move to the hint and plays it.
    void Hint(const Move& move);
    std::int32_t SearchFromLive(std::int32_t depth, bool excludeTried, std::int32_t& lineCount,
                                std::int32_t& revealLineCount);

    // Black glyphs of values 0 to 13, then red glyphs of values 0 to 13: black value 14
    // (the top card) is red value 0.
    static constexpr std::int32_t GlyphSetSize = 14;
    struct SecondDrawing {
        CExtBitmap picture;
        std::int32_t value = 0;
    };

    const CExtBitmap& BlackGlyph(std::int32_t value) const { return glyphs[value]; }
    const CExtBitmap& RedGlyph(std::int32_t value) const { return glyphs[GlyphSetSize + value]; }

    // Gets the picture of a reading: false, with the status set, when there is none.
    bool CaptureGameArea(const Rect& rect, CExtBitmap& image);
    void ScanStandardLayout(const CExtBitmap& image);
    void ScanAlternateLayout(const CExtBitmap& image);
    // Reads waste, star pile and stock; true when the board is at rest.
    bool ReadStandardPiles(const CExtBitmap& image);
    void RecordScore(std::int32_t score);
    void FinishGame(bool pressPlayAgain);
    void SetStatus(std::uint16_t stringId);
    bool WindowStillThere() const;

    std::array<CExtBitmap, 2 * GlyphSetSize> glyphs;
    std::array<SecondDrawing, 3> secondDrawings;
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
    std::array<CExtBitmap, 10> digits;
    std::array<CExtBitmap, 10> digitsSecond;
    CExtBitmap minusSign;
};

}  // namespace tarnwick
