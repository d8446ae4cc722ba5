/*
 * Checks how the board turns a table position into a hint and, when playMoves is on, into mouse
 * clicks on a simulated desktop. The hint tests build a position, pass it to the board through the
 * fixture's Hint(), then compare the moves and probe progress kept in State() and the clicks the
 * desktop logged. That state lasts from one computation to the next, so the order of the Hint()
 * calls in a test is itself the scenario. The remaining tests skip the search and go straight to
 * PlayMove, to a refresh without the game window, or to the capture rectangle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "assistant/CReruZidavodovBoard.h"
#include "tests/assistant/BoardTestSupport.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

using test::ClickOf;
using test::ClickPoints;
using test::GameDesktop;
using test::PlayByHand;
using test::SetLive;

// Layout cards on row 0 (y 227) are clicked at y 248.
constexpr Point A{123, 248};  // a 5 over a face-down card
constexpr Point B{223, 248};  // a 7 over a face-down card
constexpr Point C{323, 248};  // a red 5 that uncovers nothing
constexpr Point UndoClick{488, 350};
constexpr Point StarClick{418, 344};
// Clicks land 23 right of and 21 below a card's corner, here 230 + 23 and 320 + 21; the layout
// card at x 100, y 227 gives A in the same way.
constexpr Point StockClick{253, 341};  // the stock card at 230, 320
constexpr Point StockButtonClick{278, 350};

// On a waste 6: three single plays, the first two uncovering face-down cards.
std::unique_ptr<CardsData> ProbePosition() {
    // Each entry is row, x and card, and a "D" one row further at the same x is the face-down card
    // beneath. Both 5s and the 7 are next to the waste 6, but after any one of them is played the
    // other two no longer fit.
    return MakePosition(
        {{0, 100, "5b"}, {1, 100, "D"}, {0, 200, "7b"}, {1, 200, "D"}, {0, 300, "5r"}}, "6b");
}

// Nine plays down one column (5, 4, 5, ... on a waste 6), beside a 7 that uncovers a card and
// would be the best single play.
std::unique_ptr<CardsData> NinePlayColumn() {
    // The 7 and the column exclude each other: with the 7 on the waste the 5 no longer fits, and
    // once the 5 is played the 7 does not. The choice of the first play therefore shows whether
    // the search values the long line above the single play.
    return MakePosition({{0, 100, "5b"},
                         {1, 100, "4b"},
                         {2, 100, "5b"},
                         {3, 100, "4b"},
                         {4, 100, "5b"},
                         {5, 100, "4b"},
                         {6, 100, "5b"},
                         {7, 100, "4b"},
                         {8, 100, "5b"},
                         {0, 400, "7r"},
                         {1, 400, "D"}},
                        "6b");
}

// The panel point 30, 179 is the one the board gives for a hint on A. Fields not set here keep the
// defaults of Move, so two results differ only where a test changes them.
Move CardClick(Point click, bool red = false) {
    Move move;
    move.panelX = 30;
    move.panelY = 179;
    move.clickX = click.x;
    move.clickY = click.y;
    move.playedRed = red;
    return move;
}

class HintSelection : public ::testing::Test {
  protected:
    HintSelection() { screen.Attach(board); }

    // One computation on the given position, without reading the screen.
    std::vector<Move> Hint(const CardsData& position) {
        // Takes alternate and undoShown as they are at the time of the call, so a test sets them
        // first. The board is not reset here, which lets successive calls play out a whole probe.
        SetLive(board, position, alternate, undoShown);
        EXPECT_TRUE(board.ComputeHint(false));
        return board.State()->hintMoves;
    }

    // Must stay declared before board, which is constructed from screen.desktop and has to be
    // destroyed before it.
    GameDesktop screen;
    CReruZidavodovBoard board{screen.desktop};
    // What the readings of Hint() show besides the position.
    bool alternate = false;
    bool undoShown = false;
};

// The expected click is on the 5 at x 100; a hint for the single play would be at x 423. Only the
// first of the nine plays is given, as the rest follow from later computations.
TEST_F(HintSelection, NinePlayLineGivesItsFirstPlay) {
    auto position = NinePlayColumn();
    const std::vector<Move> hint = Hint(*position);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_EQ(ClickOf(hint[0]), A);
    EXPECT_EQ(hint[0].panelX, 30);
    EXPECT_EQ(hint[0].panelY, 179);
    EXPECT_FALSE(board.State()->probe.probing);
}

// Spending the star here would only clear the grey from a 3, which does not fit a 6. The expected
// lists are ordered, so they also fix that the stock comes before the button.
TEST_F(HintSelection, StarSpentForNothingFallsBackToStockAndButton) {
    struct Case {
        const char* name;
        bool stock;
        bool button;
        bool alternate;
        std::vector<Point> hint;
    };
    const Case cases[] = {
        {"stock and button: the stock first", true, true, false, {StockClick, StockButtonClick}},
        {"stock only", true, false, false, {StockClick}},
        {"button only", false, true, false, {StockButtonClick}},
        {"neither", false, false, false, {}},
        {"alternate layout offers neither", true, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A greyed 3 makes the star a play, but nothing can follow it on the waste 6.
        auto position = MakePosition({{0, 100, "3r!"}}, "6b", 1);
        // NoCard removes the stock card, so the hint must not contain a stock click.
        if (!c.stock) {
            position->stock.value = NoCard;
        }
        position->stockButtonVisible = c.button;
        alternate = c.alternate;
        const std::vector<Move> hint = Hint(*position);
        EXPECT_EQ(ClickPoints(hint), c.hint);
        // Stock and button share one panel point although their click points differ. With an empty
        // hint this loop checks nothing; the comparison above covers that case.
        for (const Move& move : hint) {
            EXPECT_EQ(move.panelX, GamePoints::StockPanelX);
            EXPECT_EQ(move.panelY, GamePoints::SpecialPanelY);
        }
    }
}

TEST_F(HintSelection, StockAndButtonAreBothClickedInAutoPlay) {
    auto position = MakePosition({{0, 100, "3r!"}}, "6b", 1);
    position->stockButtonVisible = true;
    // With playMoves on, the same ComputeHint call that finds the hint also clicks it, so both
    // clicks are already in the log when Hint() returns.
    board.playMoves = true;
    EXPECT_EQ(ClickPoints(Hint(*position)), (std::vector<Point>{StockClick, StockButtonClick}));
    EXPECT_EQ(screen.ClickedGamePoints(), (std::vector<Point>{StockClick, StockButtonClick}));
    EXPECT_TRUE(board.State()->probe.triedMoves.empty());  // neither click is a play on the layout
}

// Counterpart of the wasted star: a 5 fits the waste 6 where the 3 did not. Only the star is
// clicked; the 5 is left for the next computation, when the grey is gone.
TEST_F(HintSelection, StarIsHintedWhenPlaysFollowIt) {
    // The greyed red 5 can be played on the waste 6 once the star has cleared the grey.
    auto position = MakePosition({{0, 100, "5r!"}}, "6b", 1);
    board.playMoves = true;
    const std::vector<Move> hint = Hint(*position);
    ASSERT_EQ(hint.size(), 1u);
    EXPECT_TRUE(hint[0].isStarMove);
    EXPECT_EQ(hint[0].panelX, 114);
    EXPECT_EQ(hint[0].panelY, 150);
    EXPECT_EQ(ClickOf(hint[0]), StarClick);
    EXPECT_EQ(screen.ClickedGamePoints(), std::vector<Point>{StarClick});
}

// A probe needs at least two single plays that uncover a card, and the normal layout. The third
// play in the first case uncovers nothing and so does not count towards the two. The hint is A in
// every case, so only the probe state tells them apart.
TEST_F(HintSelection, ProbeStartsOnlyWhenSeveralSinglePlaysUncoverCards) {
    struct Case {
        const char* name;
        std::unique_ptr<CardsData> position;
        bool alternate;
        bool probe;
    };
    // A plain array, because filling a std::vector from a braced list would have to copy the
    // unique_ptr members.
    Case cases[] = {
        {"three plays, two uncover", ProbePosition(), false, true},
        {"two plays, one uncovers",
         MakePosition({{0, 100, "5b"}, {1, 100, "D"}, {0, 200, "7b"}}, "6b"), false, false},
        {"alternate layout", ProbePosition(), true, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.ResetBoard();
        alternate = c.alternate;
        // Set after ResetBoard so that it is still there when the hint is computed. A probe that
        // starts has to drop it; otherwise plays tried in an earlier position would be excluded
        // from this one.
        board.State()->probe.triedMoves = {CardClick({600, 248})};  // left from an earlier probe
        const std::vector<Move> hint = Hint(*c.position);
        EXPECT_EQ(ClickPoints(hint), std::vector<Point>{A});
        EXPECT_EQ(board.State()->probe.probing, c.probe);
        EXPECT_FALSE(board.State()->probe.probeCommitted);
        if (c.probe) {
            // The list holds the single plays in the order they are preferred, uncovering ones
            // first, and ends with an Undo entry. That entry has the panel point 0, 0, unlike the
            // move from UndoMove(), which is shown at 200, 150.
            EXPECT_EQ(ClickPoints(board.State()->probe.probeMoves),
                      (std::vector<Point>{A, B, C, UndoClick}));
            EXPECT_EQ(board.State()->probe.probeMoves.back().panelX, 0);
            EXPECT_EQ(board.State()->probe.probeMoves.back().panelY, 0);
            EXPECT_TRUE(board.State()->probe.triedMoves.empty());
        } else {
            EXPECT_TRUE(board.State()->probe.probeMoves.empty());
        }
    }
}

// The probe from start to end: each dead end is undone, the next computation takes an
// untried uncovering play, and when only a play that uncovers nothing is left untried, the
// best single play is taken again without exclusion.
TEST_F(HintSelection, ProbeRunUndoesDeadEndsAndNeverRepeatsAPlay) {
    const Move undo = UndoMove();
    for (const bool play : {true, false}) {
        SCOPED_TRACE(play ? "playing" : "showing only");
        board.ResetBoard();
        // The desktop is shared by both passes, so without this the clicks of the playing pass
        // would still be in the log when the second pass expects none.
        screen.desktop.ClearInputLog();
        board.playMoves = play;
        undoShown = true;
        auto start = ProbePosition();
        auto afterA = ProbePosition();
        // The simulated game does not react to clicks, so the test itself supplies the position
        // that follows each play. With the 5 on the waste neither the 7 nor the red 5 fits, and
        // with the 7 neither 5 does: both are dead ends.
        PlayByHand(*afterA, A);
        auto afterB = ProbePosition();
        PlayByHand(*afterB, B);

        EXPECT_EQ(ClickPoints(Hint(*start)), std::vector<Point>{A});
        ASSERT_TRUE(board.State()->probe.probing);
        // When playing, A is recorded as tried by the click. When only showing, nothing was
        // clicked, so A is recorded later, once a reading shows that it has been played.
        EXPECT_EQ(ClickPoints(board.State()->probe.triedMoves),
                  play ? std::vector<Point>{A} : std::vector<Point>{});

        // No play after A: Undo, with the plays made so far counted as tried.
        const std::vector<Move> undoHint = Hint(*afterA);
        ASSERT_EQ(undoHint.size(), 1u);
        EXPECT_EQ(ClickOf(undoHint[0]), UndoClick);
        EXPECT_EQ(undoHint[0].panelX, undo.panelX);
        EXPECT_EQ(undoHint[0].panelY, undo.panelY);
        // Fixes the numbers themselves, since the two checks above only compare the hint with what
        // UndoMove() returns.
        EXPECT_EQ(undo.panelX, 200);
        EXPECT_EQ(undo.panelY, 150);
        EXPECT_TRUE(board.State()->probe.probing);
        EXPECT_EQ(ClickPoints(board.State()->probe.triedMoves), std::vector<Point>{A});

        // Back at the start A is excluded: B is next, then undone as well.
        EXPECT_EQ(ClickPoints(Hint(*start)), std::vector<Point>{B});
        EXPECT_EQ(ClickPoints(Hint(*afterB)), std::vector<Point>{UndoClick});
        EXPECT_EQ(ClickPoints(board.State()->probe.triedMoves), (std::vector<Point>{A, B}));

        // Only C is untried and it uncovers nothing: the best play of all is taken and the
        // probe ends (playing) or is held until a probe play is made (showing).
        EXPECT_EQ(ClickPoints(Hint(*start)), std::vector<Point>{A});
        // Playing, the click on A has ended the probe. Showing, the board cannot know yet whether
        // the player will follow the hint, so the probe stays on and is marked as committed.
        EXPECT_EQ(board.State()->probe.probing, !play);
        EXPECT_EQ(board.State()->probe.probeCommitted, !play);

        EXPECT_EQ(
            screen.ClickedGamePoints(),
            play ? (std::vector<Point>{A, UndoClick, B, UndoClick, A}) : std::vector<Point>{});
    }
}

TEST_F(HintSelection, CommittedProbeHoldsUntilAProbePlayIsMade) {
    undoShown = true;
    auto start = ProbePosition();
    // The button is visible in each position of this test, so where it is absent from a hint, the
    // held probe is the reason and not the screen.
    start->stockButtonVisible = true;
    auto afterA = ProbePosition();
    PlayByHand(*afterA, A);
    afterA->stockButtonVisible = true;
    auto afterB = ProbePosition();
    PlayByHand(*afterB, B);
    afterB->stockButtonVisible = true;
    // Leads the probe through A, Undo, B, Undo. The next computation at the start then finds only
    // C untried and commits.
    for (const CardsData* position : {start.get(), afterA.get(), start.get(), afterB.get()}) {
        Hint(*position);
    }
    EXPECT_EQ(ClickPoints(Hint(*start)), std::vector<Point>{A});
    ASSERT_TRUE(board.State()->probe.probeCommitted);

    // The same position again: the same single play, the probe still held.
    EXPECT_EQ(ClickPoints(Hint(*start)), std::vector<Point>{A});
    EXPECT_TRUE(board.State()->probe.probeCommitted);

    // The stock was dealt and nothing plays on the new waste, but every probe card is still
    // there: the stock alone, neither the button nor Undo.
    auto dealt = ProbePosition();
    // None of 5, 7 and 5 fits a 10, so no layout play is left to hint.
    dealt->waste = ParseCard("10b", 300, 320);
    dealt->stockButtonVisible = true;
    EXPECT_EQ(ClickPoints(Hint(*dealt)), std::vector<Point>{StockClick});
    EXPECT_TRUE(board.State()->probe.probeCommitted);

    // The player made probe play C: the probe ends, so no Undo is offered.
    auto afterC = ProbePosition();
    // C puts a 5 on the waste, where the other 5 and the 7 do not fit. Undo is still shown on the
    // screen, yet the hint falls back to stock and button because the probe is over.
    PlayByHand(*afterC, C);
    afterC->stockButtonVisible = true;
    EXPECT_EQ(ClickPoints(Hint(*afterC)), (std::vector<Point>{StockClick, StockButtonClick}));
    EXPECT_FALSE(board.State()->probe.probing);
    EXPECT_FALSE(board.State()->probe.probeCommitted);
    EXPECT_TRUE(board.State()->probe.probeMoves.empty());
}

TEST_F(HintSelection, ShownHintIsComparedByClickAndPanelPoint) {
    auto position = ProbePosition();
    Hint(*position);
    board.SaveShownHint();
    Hint(*position);
    EXPECT_TRUE(board.IsHintUnchanged());

    position->waste = ParseCard("10b", 300, 320);  // nothing plays: the stock is hinted
    Hint(*position);
    EXPECT_FALSE(board.IsHintUnchanged());

    struct Case {
        const char* name;
        std::vector<Move> hint;
        std::vector<Move> shown;
        bool unchanged;
    };
    // One pixel of difference in the panel point is enough to make it another hint, as the marker
    // would be drawn elsewhere.
    Move moved = CardClick(A);
    moved.panelX += 1;
    Move counted = CardClick(A);
    counted.cardsFreed = 3;  // what the search counted is not part of the hint
    const Move stock = StockMove(position->stock);
    const Case cases[] = {
        {"both empty", {}, {}, true},
        {"same card, other counts", {CardClick(A)}, {counted}, true},
        {"panel point differs", {CardClick(A)}, {moved}, false},
        {"button added", {stock, StockButtonMove()}, {stock}, false},
        {"button gone", {stock}, {stock, StockButtonMove()}, false},
        {"hint cleared", {}, {CardClick(A)}, false},
    };
    for (const Case& c : cases) {
        // Both lists are set directly, so the comparison is tested apart from the search. A button
        // added and a button gone are both listed because a comparison over just one list's length
        // would miss one of them.
        board.State()->hintMoves = c.hint;
        board.State()->shownHint = c.shown;
        EXPECT_EQ(board.IsHintUnchanged(), c.unchanged) << c.name;
    }
}

TEST_F(HintSelection, RefreshWithTheGameWindowGoneKeepsTheHint) {
    struct Case {
        const char* name;
        bool lastWindowAlive;
        BoardStatus status;
    };
    const Case cases[] = {
        {"last window gone", false, BoardStatus::GameNotFound},
        {"last window still there", true, BoardStatus::Waiting},
    };
    screen.desktop.RemoveWindow(screen.game);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        board.State()->hintMoves = {CardClick(A), StockButtonMove()};
        // The game window is gone in both cases; what differs is whether the window the board
        // remembers still exists, and that decides the status.
        board.lastGameWindow = c.lastWindowAlive ? screen.other : screen.game;
        board.hintDelay = 350;
        // With playMoves on, the kept hint could be clicked by mistake. A failed refresh must send
        // nothing and must also clear the old delay.
        board.playMoves = true;
        EXPECT_FALSE(board.ComputeHint(true));
        EXPECT_EQ(ClickPoints(board.State()->hintMoves), (std::vector<Point>{A, StockButtonClick}));
        EXPECT_EQ(board.hintDelay, 0);
        EXPECT_EQ(board.Status(), c.status);
        EXPECT_TRUE(screen.MouseLog().empty());
    }
}

// The delay is 350 after a black card and 450 after a red one, but 300 for both on the alternate
// layout. A click counts as tried up to y 303; from 304 on, as with Undo at 350, it does not.
TEST_F(HintSelection, PlayMoveClicksTheGameAndRecordsLayoutPlays) {
    struct Case {
        const char* name;
        Move move;
        bool alternate;
        bool swapped;
        bool tried;
        std::int32_t delay;
    };
    const Case cases[] = {
        {"black card at y 227", CardClick(A), false, false, true, 350},
        {"red card", CardClick(A, true), false, false, true, 450},
        {"lowest layout click", CardClick({123, 303}), false, false, true, 350},
        {"first click below the layout", CardClick({123, 304}), false, false, false, 350},
        {"Undo button", UndoMove(), false, false, false, 350},
        {"red card, alternate layout", CardClick(A, true), true, false, true, 300},
        {"black card, alternate layout", CardClick(A), true, false, true, 300},
        {"buttons swapped", CardClick(A), false, true, true, 350},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDesktop game;
        CReruZidavodovBoard clicker(game.desktop);
        game.Attach(clicker);
        game.desktop.SetButtonsSwapped(c.swapped);
        game.desktop.AdvanceTime(1000);
        CardsData nothing;
        nothing.Clear();
        // The table is empty, so the tried list can only be filled from the move's own click
        // point.
        test::SetLive(clicker, nothing, c.alternate);
        clicker.playMoves = true;

        EXPECT_TRUE(clicker.PlayMove(c.move));

        const Point at = GameDesktop::ScreenPoint(ClickOf(c.move));
        const MouseButton button = c.swapped ? MouseButton::Right : MouseButton::Left;
        // The cursor is placed twice before the press, once more while the button is down, and
        // finally put back where the user had it.
        const std::vector<MouseInput> expected = {
            {MouseAction::Move, MouseButton::Left, at},
            {MouseAction::Move, MouseButton::Left, at},
            {MouseAction::ButtonDown, button, {}},
            {MouseAction::Move, MouseButton::Left, at},
            {MouseAction::ButtonUp, button, {}},
            {MouseAction::Move, MouseButton::Left, GameDesktop::Cursor},
        };
        EXPECT_EQ(game.MouseLog(), expected);
        const std::vector<SimInputRecord> log = game.desktop.InputLog();
        ASSERT_EQ(log.size(), 6u);
        EXPECT_EQ(log[2].target, game.game);
        EXPECT_EQ(log[4].target, game.game);
        EXPECT_EQ(log[2].tick - log[0].tick, 10u);  // settle, hold, release
        EXPECT_EQ(log[4].tick - log[2].tick, 6u);
        EXPECT_EQ(log[5].tick - log[4].tick, 2u);
        EXPECT_EQ(game.desktop.ForegroundWindow(), game.game);
        EXPECT_EQ(clicker.lastClickTick, game.desktop.TickCount());
        EXPECT_EQ(clicker.hintDelay, c.delay);
        EXPECT_EQ(ClickPoints(clicker.State()->probe.triedMoves),
                  c.tried ? std::vector<Point>{ClickOf(c.move)} : std::vector<Point>{});
    }
}

// A false result means that the user's own press was in the way. Not playing returns true,
// although nothing was sent either.
TEST_F(HintSelection, PlayMoveSendsNothingWhileNotPlayingOrWhileTheUserHoldsTheButton) {
    struct Case {
        const char* name;
        bool playMoves;
        bool swapped;
        std::optional<MouseButton> held;
        bool result;
        bool clicked;
    };
    const Case cases[] = {
        {"not playing", false, false, std::nullopt, true, false},
        {"left held", true, false, MouseButton::Left, false, false},
        {"right held: not the primary button", true, false, MouseButton::Right, true, true},
        {"swapped, right held", true, true, MouseButton::Right, false, false},
        {"swapped, left held: not the primary button", true, true, MouseButton::Left, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameDesktop game;
        CReruZidavodovBoard clicker(game.desktop);
        game.Attach(clicker);
        game.desktop.SetButtonsSwapped(c.swapped);
        if (c.held) {
            game.desktop.HoldButton(*c.held, true);
        }
        clicker.playMoves = c.playMoves;
        // In this table a held button blocks the click exactly when it is the primary one, so held
        // and not clicked together mean primary.
        EXPECT_EQ(clicker.IsPrimaryButtonHeld(), c.held && !c.clicked);

        EXPECT_EQ(clicker.PlayMove(CardClick(A, true)), c.result);
        EXPECT_EQ(!game.MouseLog().empty(), c.clicked);
        EXPECT_EQ(clicker.hintDelay, c.clicked ? 450 : 0);
        EXPECT_EQ(clicker.State()->probe.triedMoves.size(), c.clicked ? 1u : 0u);
    }
}

TEST_F(HintSelection, CaptureRectFollowsTheAnchor) {
    Rect rect;
    board.GetCaptureRect(rect);
    // The sums give 215, 128, 785, 508, an area 570 wide and 380 high placed relative to the
    // anchor. Once AssumeGameArea has been called, the whole game rectangle is captured instead.
    EXPECT_EQ(rect, (Rect{100 + 700 - 585, 50 + 120 - 42, 100 + 700 - 15, 50 + 120 - 42 + 380}));
    board.AssumeGameArea(screen.game, {});
    board.GetCaptureRect(rect);
    EXPECT_EQ(rect, GameDesktop::GameRect);
}

}  // namespace

}  // namespace tarnwick
