/*
 * Turns each reading into new tracker state and a list of actions for the board to carry out.
 * Apply branches on the screen kind: board readings update the positions and history, end screens
 * go through counting and then FinishGame, and other screens set only flags, status and a delay.
 * Since it compares with what earlier readings left behind, readings must arrive in the order they
 * were taken.
 */
#include "assistant/GameTracker.h"

namespace tarnwick {

ReadingActions GameTracker::Apply(const Reading& reading, const ReadingContext& context) {
    ReadingActions actions;
    lastScreen = reading.screen;
    // Lowered on every reading, so the icon lasts only while the dialog is still being read.
    showOk = false;
    switch (reading.screen) {
        case ScreenKind::Splash:
            actions.forgetProbe = true;
            ClearPositions();
            history.ExpectNewGame();
            [[fallthrough]];
        case ScreenKind::Interlude:
        case ScreenKind::Loading:
            status = BoardStatus::MonitoringOther;
            showBoard = false;
            actions.hintDelay = ScreenDelayMs;
            break;
        case ScreenKind::OkDialog:
            showOk = true;
            status = BoardStatus::MonitoringOther;
            showBoard = false;
            actions.hintDelay = OkDialogDelayMs;
            actions.clickOk = true;
            break;
        case ScreenKind::ScoreScreen:
        case ScreenKind::PlayAgain:
            actions.gameCounted = CountEndScreen(reading.score);
            history.ExpectNewGame();
            FinishGame(context, reading.playAgainFace, actions);
            break;
        case ScreenKind::None:
            scoreCounted = false;
            status = BoardStatus::Waiting;
            // The count is not set back by a good reading: the eleventh unrecognised reading and
            // each later one ask for the window to be dropped. Returning here also leaves the
            // current hint in place.
            ++waitCount;
            boardVisible = false;
            actions.dropGameWindow = waitCount > WaitsBeforeWindowSearch;
            return actions;
        case ScreenKind::Board:
        case ScreenKind::Moving:
            ApplyBoard(reading, context);
            return actions;
    }
    // The game shows one of its other screens.
    boardVisible = false;
    actions.clearHint = true;
    return actions;
}

// Readings of 35, 35, nothing and 35 count one game: the first counts, the second only stores the
// score, the third clears scoreCounted, and the fourth finds lastScore still 35 and is merely
// shown.
bool GameTracker::CountEndScreen(std::int32_t score) {
    if (scoreCounted) {
        counters.lastScore = score;
        return false;
    }
    // A game counts when its score appears. A zero, or a score read over one not yet banked
    // (the end screen back after a reading of nothing), is shown without counting a game.
    if (counters.lastScore == 0 && score != 0) {
        counters.CountGame(score);
        scoreCounted = true;
        return true;
    }
    counters.ShowScore(score);
    return false;
}

void GameTracker::ApplyBoard(const Reading& reading, const ReadingContext& context) {
    scoreCounted = false;
    counters.BankLastScore();
    alternateLayout = reading.alternateLayout;
    undoVisible = reading.undoVisible;
    showBoard = true;
    if (reading.screen == ScreenKind::Moving) {
        // A card in flight or a deal in progress: keep the last good reading.
        status = BoardStatus::MonitoringOther;
        boardVisible = false;
        live.CopyFrom(lastGood);
        return;
    }
    status = context.autoPlayActive && !gameOverSeen ? BoardStatus::MonitoringPlaying
                                                     : BoardStatus::MonitoringIdle;
    boardVisible = true;
    // Only boards at rest reach the history, because a moving one has returned above.
    history.See(reading.position, alternateLayout);
    live.CopyFrom(reading.position);
    live.stockButtonVisible = reading.position.stockButtonVisible;
    // lastGood takes no position from the alternate layout, so a moving reading there puts back
    // the last one read outside it.
    if (!alternateLayout) {
        lastGood.CopyFrom(live);
    }
}

// Runs again on each reading while the end screen stays up. Without playAgain the positions are
// kept and the next look comes after GameOverDelayMs; with it they are emptied for the new game,
// and the button is pressed only if its face was found and auto-play is on.
void GameTracker::FinishGame(const ReadingContext& context,
                             const std::optional<Rect>& playAgainFace, ReadingActions& actions) {
    if (context.playMoves) {
        gameOverSeen = true;
    }
    showBoard = false;
    if (!context.playAgain) {
        status = BoardStatus::MonitoringIdle;
        actions.hintDelay = GameOverDelayMs;
        return;
    }
    status = BoardStatus::MonitoringOther;
    actions.forgetProbe = true;
    ClearPositions();
    if (playAgainFace && context.autoPlayActive) {
        actions.pressPlayAgain = playAgainFace;
    }
    // Takes back the flag set above, so it outlasts this call only when no next game is wanted.
    gameOverSeen = false;
    actions.hintDelay = NewGameDelayMs;
}

// Unlike a reading of nothing, this neither adds to waitCount nor clears scoreCounted, so a missed
// capture can't make an end screen count anew.
void GameTracker::NoPicture(BoardStatus why) {
    lastScreen = ScreenKind::None;
    status = why;
    boardVisible = false;
}

void GameTracker::ClearPositions() {
    live.Clear();
    lastGood.Clear();
}

}  // namespace tarnwick
