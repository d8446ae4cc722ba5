/*
 * Takes the game through one reading and acts on what it asks for. ReadBoard gets a picture, from
 * the caller or from the screen, and hands the reader's result to TakeReading. There the tracker
 * turns the reading into a list of actions under the state lock, and the clicks follow once that
 * lock is released.
 */
#include "assistant/CReruZidavodovBoard.h"

namespace tarnwick {

namespace {
// The OK button of the game's dialog, in click coordinates.
constexpr Point OkButtonClick = {322, 318};
}  // namespace

bool CReruZidavodovBoard::ReadBoard(const Rect& rect, const CExtBitmap* source) {
    std::lock_guard pass(passLock);
    if (source == nullptr) {
        // Without a picture the pass ends here and no reading reaches the tracker.
        if (!CaptureGameArea(rect, captured)) {
            return true;
        }
        source = &captured;
    }
    TakeReading(reader.Read(*source, {&gameScreen.WindowCapture(), gameScreen.Anchor()}));
    return true;
}

void CReruZidavodovBoard::TakeReading(const Reading& reading) {
    // ReadBoard already holds passLock when it calls this, so the lock has to allow the same
    // thread in twice.
    std::lock_guard pass(passLock);
    const ReadingContext context{
        .playMoves = PassPlaysMoves(), .autoPlayActive = autoPlayActive, .playAgain = playAgain};
    ReadingActions actions;
    {
        const auto locked = State();
        actions = locked->tracker.Apply(reading, context);
        // Done under the same lock as Apply, so no other thread finds emptied positions beside the
        // old probe.
        if (actions.forgetProbe) {
            locked->probe = {};
        }
        if (actions.gameCounted) {
            const GameCounters& counters = locked->tracker.Counters();
            locked->countedGames.Push(
                {counters.lastScore, desktop.TickCount(), locked->hintTimes.Total(), counters});
        }
        if (actions.clearHint) {
            locked->hintMoves.clear();
        }
    }
    ++readingCount;
    // A reading that names no delay, such as one of the board, leaves the earlier delay in force.
    if (actions.hintDelay) {
        hintDelay = *actions.hintDelay;
    }
    // The clicks come after the state is left: the panel does not wait for them.
    if (actions.clickOk) {
        ClickOk(OkButtonClick);
    }
    if (actions.pressPlayAgain) {
        PressPlayAgain(*actions.pressPlayAgain);
    }
    if (actions.dropGameWindow) {
        gameWindow = NoWindow;
    }
}

}  // namespace tarnwick
