#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

#include "assistant/Board.h"
#include "assistant/HintChoice.h"
#include "assistant/StrongHint.h"
#include "game/Move.h"
#include "look/CExtBitmap.h"
#include "recognition/BoardReader.h"

namespace tarnwick {

// The Golf Solitaire board: reads the game area with its reader, keeps the hint and the
// probe, and plays the hint while moves are played.
class CReruZidavodovBoard : public Board {
  public:
    // Hint delays after a click: a red play greys the layout, which the game animates.
    static constexpr std::int32_t RedPlayDelayMs = 450;
    static constexpr std::int32_t PlayDelayMs = 350;
    static constexpr std::int32_t AlternatePlayDelayMs = 300;
    explicit CReruZidavodovBoard(Desktop& desktop);
    ~CReruZidavodovBoard() override;

    std::string GetGameName() const override;
    void ResetBoard() override;
    // One reading: the screen (or `source`) through the reader into the tracker, and what
    // the reading asks for (the OK dialog and the play-again button are pressed here).
    // Always true; the outcome is in the tracker.
    bool ReadBoard(const Rect& rect, const CExtBitmap* source) override;
    // Takes a reading made elsewhere (a saved one, a test) as ReadBoard takes its own.
    void TakeReading(const Reading& reading);
    bool ComputeHint(bool refresh) override;
    void ClearHint() override;
    void ResetCounters() override;
    void SaveShownHint() override;
    bool IsHintUnchanged() override;
    void GetCaptureRect(Rect& rect) const override;

    // Clicks a move on the game while moves are played, and records layout plays as tried.
    // False when the user holds the primary button.
    bool PlayMove(const Move& move);

    const BoardReader& Reader() const { return reader; }

    // The strategy of hint selection; set from any thread, read at each computation.
    std::atomic<HintEngine> hintEngine = HintEngine::Specified;

  private:
    // Guarded by passLock.
    BoardReader reader;
    // The last capture of the game area, kept so that the next pass reuses its storage
    // (a fresh picture of this size costs the system new pages every pass). Guarded by
    // passLock.
    CExtBitmap captured;
};

}  // namespace tarnwick
