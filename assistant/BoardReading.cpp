#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

namespace {
// The OK button of the game's dialog, in click coordinates.
constexpr Point kOkButtonClick = {322, 318};
}  // namespace

bool CReruZidavodovBoard::ReadBoard(const Rect& rect, const CExtBitmap* source) {
    std::lock_guard lock(stateLock);
    CExtBitmap captured;
    if (source == nullptr) {
        if (!CaptureGameArea(rect, captured)) {
            return true;
        }
        source = &captured;
    }
    TakeReading(reader.Read(*source, {&gameScreen.WindowCapture(), gameScreen.Anchor()}));
    return true;
}

void CReruZidavodovBoard::TakeReading(const Reading& reading) {
    std::lock_guard lock(stateLock);
    Act(tracker.Apply(
        reading,
        {.playMoves = playMoves, .autoPlayActive = autoPlayActive, .playAgain = playAgain}));
}

void CReruZidavodovBoard::Act(const ReadingActions& actions) {
    if (actions.hintDelay) {
        hintDelay = *actions.hintDelay;
    }
    if (actions.forgetProbe) {
        ForgetProbe();
    }
    if (actions.gameCounted) {
        const GameCounters& counters = tracker.Counters();
        countedGames.Push({counters.lastScore, desktop.TickCount(), hintMicros.Total(), counters});
    }
    if (actions.clickOk) {
        ClickOk(kOkButtonClick);
    }
    if (actions.pressPlayAgain) {
        PressPlayAgain(*actions.pressPlayAgain);
    }
    if (actions.clearHint) {
        ClearHint();
    }
    if (actions.dropGameWindow) {
        gameWindow = kNoWindow;
    }
}

}  // namespace tarnwick
