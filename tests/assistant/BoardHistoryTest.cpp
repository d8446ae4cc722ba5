/*
 * Feeds the board hand-made readings of a practice game and checks how exactly its history knows
 * the stock and the run. See turns the game's present cards into a reading and passes it to the
 * board, whose tracker updates the history that Stock and Run query. The order of screens matters:
 * what was seen before the first board decides between exact counts and mere bounds.
 */
#include <gtest/gtest.h>

#include <memory>

#include "assistant/CReruZidavodovBoard.h"
#include "game/GameHistory.h"
#include "platform/sim/SimDesktop.h"
#include "practice/players/GamePlayer.h"
#include "recognition/Reading.h"
#include "table/TableDeal.h"

namespace tarnwick {
namespace {

// The board's readings of one practice game, screens between games included, and what the
// board's history makes of them.
class BoardHistoryTest : public testing::Test {
  public:
    // Only the Board and Moving screens carry cards; for others the position stays as Reading
    // creates it.
    void See(ScreenKind screen) {
        Reading reading;
        reading.screen = screen;
        if (screen == ScreenKind::Board || screen == ScreenKind::Moving) {
            reading.position.CopyFrom(game->Cards());
        }
        board.TakeReading(reading);
    }
    // Changes the game alone; the board learns of the card at the next See.
    void Deal() {
        Card dealt;
        ASSERT_TRUE(game->DealFromStock(dealt));
    }
    CountRange Stock() { return board.State()->tracker.History().StockLeft(); }
    CountRange Run() { return board.State()->tracker.History().Run(); }

    SimDesktop desktop;
    CReruZidavodovBoard board{desktop};
    std::unique_ptr<PracticeGame> game = OpenGame(DealCards(4, TableLayout::Pyramid));
    // One card fewer than the rules' stock size is left once the game has opened.
    const std::int32_t atDeal = TableDealRules(TableLayout::Pyramid).stockSize - 1;
};

TEST_F(BoardHistoryTest, ABoardThatSawTheStartCountsTheStockFromTheDeal) {
    See(ScreenKind::Splash);
    See(ScreenKind::Board);
    EXPECT_EQ(Stock(), CountRange::Exactly(atDeal));
    EXPECT_EQ(Run(), CountRange::Exactly(0));

    Deal();
    See(ScreenKind::Moving);  // the card on its way: no position to count from
    See(ScreenKind::Board);
    EXPECT_EQ(Stock(), CountRange::Exactly(atDeal - 1));
}

TEST_F(BoardHistoryTest, ABoardThatMissedTheStartKnowsOnlyBoundsUntilTheNextGame) {
    See(ScreenKind::Board);
    // Without the start, cards may already have been dealt unseen, so the opening count is only
    // the upper bound.
    EXPECT_EQ(Stock(), (CountRange{1, atDeal}));
    EXPECT_EQ(Run(), CountRange::Exactly(0)) << "no card has left the layout";

    See(ScreenKind::ScoreScreen);
    // See reads whichever game this pointer holds, so the next board reading shows the new deal.
    game = OpenGame(DealCards(5, TableLayout::Pyramid));
    See(ScreenKind::Board);
    EXPECT_EQ(Stock(), CountRange::Exactly(atDeal)) << "a new game after its end screen";
}

}  // namespace
}  // namespace tarnwick
