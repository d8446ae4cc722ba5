/*
 * Puts the practice table into a window of a simulated desktop and lets the assistant's board
 * find, read and click it there. Pictures go from the table through the desktop to the board, and
 * mouse events go back the same way. Read must have located the game before ClickAt can turn a
 * game point into a screen point. Table and desktop have to agree on the time, so a test that
 * drives the table directly sets the desktop's clock afterwards.
 */
#include <gtest/gtest.h>

#include <memory>

#include "assistant/CReruZidavodovBoard.h"
#include "assistant/ReadingJson.h"
#include "game/Move.h"
#include "image/ImageSearch.h"
#include "locate/GameScreen.h"
#include "locate/WindowFinder.h"
#include "platform/sim/SimDesktop.h"
#include "table/TableContent.h"
#include "table/TableDriver.h"
#include "table/TableGeometry.h"
#include "table/TableTruth.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

// The practice table in a browser-like window, found and read by the assistant's own board
// through the simulated desktop.
class TableContentTest : public testing::Test {
  protected:
    TableContentTest() {
        TableSettings settings;
        settings.seed = 21;
        settings.layout = TableLayout::Columns;
        content = std::make_shared<TableContent>(desktop, settings, PageOptions{}, Point{0, 70});
        desktop.AddWindow({"Golf Solitaire - Pogo", "Chrome_WidgetWin_1", {60, 40, 960, 700}},
                          content);
    }

    // Locates the game (one search region per pass) and reads it.
    void Read() {
        // Gives up quietly after seven passes; the checks that follow a Read are what notice a
        // game that was not located.
        for (int pass = 0; pass < 7; ++pass) {
            board.EnsureGameWindow();
            board.RefreshBoard();
            if (board.Screen().IsLocated()) {
                return;
            }
        }
    }

    // A click of the assistant at a game click point, as its board sends it.
    void ClickAt(Point click) {
        const Point screen = board.Screen().ClickPointToScreen(click);
        desktop.SendMouse({MouseAction::Move, MouseButton::Left, screen});
        // The button events carry an empty position, so the click relies on the move before them
        // having placed the pointer.
        desktop.SendMouse({MouseAction::ButtonDown, MouseButton::Left, {}});
        desktop.SendMouse({MouseAction::ButtonUp, MouseButton::Left, {}});
    }

    // Declared first because content and board are both built on the desktop, and so it is also
    // destroyed after them.
    SimDesktop desktop;
    std::shared_ptr<TableContent> content;
    CReruZidavodovBoard board{desktop};
};

TEST_F(TableContentTest, TheAssistantReadsTheBoardAndItsClicksLandOnTheTable) {
    desktop.AdvanceTime(PracticeTable::SplashMs + PracticeTable::LoadingMs +
                        PracticeTable::FlightMs);
    Read();
    EXPECT_EQ(board.Screen().Anchor(), content->AnchorInWindow());
    EXPECT_EQ(ReadingToJson(board.State()->tracker), TableTruth(content->Table().View(), true));

    const std::int32_t stock = content->Table().View().stockLeft;
    ClickAt({StockX + GamePoints::CardClickOffsetX, StockY + GamePoints::CardClickOffsetY});
    // The count drops as soon as the click arrives, while the card is still flying.
    EXPECT_EQ(content->Table().View().stockLeft, stock - 1);
    EXPECT_TRUE(content->Table().IsFlying());
    Read();
    EXPECT_EQ(ReadingToJson(board.State()->tracker)["screen"], "moving");

    // The flight has to end first, as the table ignores clicks until the card has landed.
    desktop.AdvanceTime(PracticeTable::FlightMs);
    ClickAt({GamePoints::UndoClickX, GamePoints::UndoClickY});
    Read();
    EXPECT_EQ(board.State()->tracker.Live().stock.value, FaceDown);
    EXPECT_EQ(content->Table().View().stockLeft, stock);
}

TEST_F(TableContentTest, PlayAgainIsFoundBesideTheGameAreaAndPressed) {
    TableDriver driver(content->Table(), desktop.TickCount());
    const Expected<void> driven = driver.DriveTo(ScreenKind::PlayAgain, 0);
    ASSERT_TRUE(driven) << driven.ErrorText();
    // The driver moved the table on without the desktop. Left behind, the desktop's clock would
    // give the table ticks earlier than those it has already seen.
    desktop.SetTickCount(driver.Now());
    Read();
    EXPECT_EQ(ReadingToJson(board.State()->tracker), TableTruth(content->Table().View(), true));

    // With play-again on, a running auto-play presses the button in the same reading.
    board.playAgain = true;
    // Switched on only after the first reading, which had to find the Play Again screen still
    // unpressed.
    board.autoPlayActive = true;
    Read();
    EXPECT_EQ(content->Table().Phase(), TablePhase::Interlude);
    desktop.AdvanceTime(PracticeTable::InterludeMs + PracticeTable::FlightMs);
    Read();
    EXPECT_TRUE(board.State()->tracker.BoardVisible());
    // The new game takes the next seed, 21 + 1.
    EXPECT_EQ(content->Table().GameSeed(), 22u) << "the next deal";
}

}  // namespace

}  // namespace tarnwick
