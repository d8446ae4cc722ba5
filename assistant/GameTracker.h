#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "assistant/BoardStatus.h"
#include "game/CardsData.h"
#include "game/GameCounters.h"
#include "game/GameHistory.h"
#include "game/ScreenKind.h"
#include "platform/Geometry.h"
#include "recognition/Reading.h"

namespace tarnwick {

// What the board is doing when a reading arrives.
struct ReadingContext {
    bool playMoves = false;       // moves are clicked
    bool autoPlayActive = false;  // an auto-play run is on
    bool playAgain = false;       // the user wants the next game started
};

// What the board has to do after a reading; the tracker itself acts on nothing.
struct ReadingActions {
    bool forgetProbe = false;  // the positions were emptied: the probe and tried plays go too
    bool clearHint = false;
    std::optional<std::int32_t> hintDelay;  // milliseconds the worker waits before its next look
    bool clickOk = false;                   // press the game's OK dialog
    std::optional<Rect> pressPlayAgain;     // press the play-again button (window coordinates)
    bool dropGameWindow = false;            // look for the game window afresh
    bool gameCounted = false;               // an end screen counted one more game
};

// Follows the game from one reading to the next: which screen it shows, the status text,
// the live position and the last one read at rest, the counters of finished games. It
// knows no desktop. The positions and counters are guarded by the board's state lock; the
// flags the user-interface thread polls are atomic.
class GameTracker {
  public:
    // Interlude screens and the OK dialog ask for these waits before the next look.
    static constexpr std::int32_t ScreenDelayMs = 400;
    static constexpr std::int32_t OkDialogDelayMs = 500;
    static constexpr std::int32_t GameOverDelayMs = 1000;
    static constexpr std::int32_t NewGameDelayMs = 1500;
    // Unrecognised readings since start after which every further one drops the game window.
    static constexpr std::int32_t WaitsBeforeWindowSearch = 10;

    ReadingActions Apply(const Reading& reading, const ReadingContext& context);
    // No picture could be taken; `why` says so in the status line.
    void NoPicture(BoardStatus why);
    // Empties the live and the last good position.
    void ClearPositions();

    BoardStatus Status() const { return status; }
    void SetStatus(BoardStatus newStatus) { status = newStatus; }
    ScreenKind LastScreen() const { return lastScreen; }
    // The playing board was seen at rest in the last reading.
    bool BoardVisible() const { return boardVisible; }
    // The hint panel shows the board (false while the game shows another screen).
    bool ShowBoard() const { return showBoard; }
    // The hint panel shows the OK icon: the game's OK dialog is up and was not pressed.
    bool ShowOk() const { return showOk; }
    void OkPressed() { showOk = false; }
    // A game ended while moves were played and no next game was started.
    bool GameOverSeen() const { return gameOverSeen; }
    void ForgetGameOver() { gameOverSeen = false; }

    const CardsData& Live() const { return live; }
    CardsData& Live() { return live; }
    const CardsData& LastGood() const { return lastGood; }
    const GameCounters& Counters() const { return counters; }
    // The end screen on show has had its score counted.
    bool ScoreCounted() const { return scoreCounted; }
    bool AlternateLayout() const { return alternateLayout; }
    // What the positions seen so far tell of the stock and the run.
    const GameHistory& History() const { return history; }
    GameHistory& History() { return history; }
    bool UndoVisible() const { return undoVisible; }

  private:
    // Takes the score an end screen shows; true when it counted one more game.
    bool CountEndScreen(std::int32_t score);
    void ApplyBoard(const Reading& reading, const ReadingContext& context);
    void FinishGame(const ReadingContext& context, const std::optional<Rect>& playAgainFace,
                    ReadingActions& actions);

    std::atomic<BoardStatus> status = BoardStatus::GameNotFound;
    std::atomic<ScreenKind> lastScreen = ScreenKind::None;
    std::atomic<bool> boardVisible = false;
    std::atomic<bool> showBoard = false;
    std::atomic<bool> showOk = false;
    std::atomic<bool> gameOverSeen = false;
    std::int32_t waitCount = 0;
    GameCounters counters;
    // The end screen stays up for several readings; its score counts once.
    bool scoreCounted = false;
    bool alternateLayout = false;
    bool undoVisible = false;
    CardsData live;
    CardsData lastGood;
    GameHistory history;
};

}  // namespace tarnwick
