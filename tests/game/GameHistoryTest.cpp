#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/GameHistory.h"
#include "practice/players/GameAction.h"
#include "practice/players/GamePlayer.h"
#include "table/PracticeGame.h"
#include "table/TableDeal.h"
#include "tests/support/AsTheReaderSees.h"

namespace tarnwick {

namespace {

constexpr TableLayout StandardLayouts[] = {TableLayout::Columns, TableLayout::Pyramid,
                                           TableLayout::Mixed};

// The player's view of one game: every position goes to the history as a look at rest
// would, and each deal is announced as the board announces its own stock clicks.
struct Watched {
    std::unique_ptr<PracticeGame> game;
    GameHistory history;

    Watched(std::uint64_t seed, TableLayout layout) : game(OpenGame(DealCards(seed, layout))) {
        history.ExpectNewGame();
        Look();
    }
    void Look() { history.See(game->Cards(), game->IsAlternate()); }
    bool Act(const GameAction& action) {
        if (action.kind == ActionKind::DealFromStock) {
            history.DealClicked();
        }
        const bool done = ApplyAction(*game, action);
        Look();
        return done;
    }
    void ExpectExact() const {
        EXPECT_EQ(history.StockLeft(), CountRange::Exactly(game->StockLeft()));
        EXPECT_EQ(history.Run(), CountRange::Exactly(game->Run()));
    }
};

std::uint64_t Next(std::uint64_t& state) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return state >> 33;
}

}  // namespace

TEST(GameHistory, CountsStockAndRunExactlyThroughWholeGamesWithUndo) {
    for (TableLayout layout : StandardLayouts) {
        for (std::uint64_t seed = 1; seed <= 12; ++seed) {
            SCOPED_TRACE(testing::Message() << TableLayoutName(layout) << " deal " << seed);
            Watched watched(seed, layout);
            ASSERT_TRUE(watched.history.Rules().has_value());
            watched.ExpectExact();
            std::uint64_t random = seed;
            while (!watched.game->IsCleared() && !watched.game->IsStuck()) {
                const std::vector<GameAction> actions = LegalActions(*watched.game);
                const GameAction action = actions[Next(random) % actions.size()];
                ASSERT_TRUE(watched.Act(action));
                watched.ExpectExact();
                // A deal undone looks like nothing at all when the card dealt showed the
                // face it covered, so only plays and stars are taken back here.
                if (action.kind != ActionKind::DealFromStock && Next(random) % 6 == 0 &&
                    watched.game->Undo()) {
                    watched.Look();
                    watched.ExpectExact();
                }
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

TEST(GameHistory, ADealOfTheSameFaceCountsOnlyWhenThePlayerClickedIt) {
    // Deal 1 of the columns layout with the stock ordered so that the next card shows the
    // waste's own face.
    TableDeal deal = DealCards(1, TableLayout::Columns);
    deal.stock[1] = deal.stock[0];
    for (const bool clicked : {true, false}) {
        SCOPED_TRACE(clicked ? "clicked" : "seen only");
        Watched watched(1, TableLayout::Columns);
        watched.game = OpenGame(deal);
        watched.history.ExpectNewGame();
        watched.Look();
        if (clicked) {
            watched.history.DealClicked();
        }
        Card dealt;
        ASSERT_TRUE(watched.game->DealFromStock(dealt));
        watched.Look();
        const std::int32_t atDeal = TableDealRules(TableLayout::Columns).stockSize - 1;
        EXPECT_EQ(watched.history.StockLeft(), CountRange::Exactly(clicked ? atDeal - 1 : atDeal));
    }
}

TEST(GameHistory, AGameJoinedInTheMiddleKnowsOnlyBoundsUntilADeal) {
    struct Case {
        const char* what;
        TableLayout layout;
        bool expectNewGame;  // the board saw the game's start screens
        int playsBefore;     // made before the first look
        CountRange stock;    // expected after the first look
        CountRange run;
    };
    const std::int32_t columnsStock = TableDealRules(TableLayout::Columns).stockSize - 1;
    const std::int32_t pyramidStock = TableDealRules(TableLayout::Pyramid).stockSize - 1;
    const std::int32_t mostStock = std::max(columnsStock, pyramidStock);
    const Case cases[] = {
        {"a new game at its deal", TableLayout::Columns, true, 0, CountRange::Exactly(columnsStock),
         CountRange::Exactly(0)},
        {"an untouched layout, start unseen",
         TableLayout::Columns,
         false,
         0,
         {1, columnsStock},
         CountRange::Exactly(0)},
        // Any standard layout with more cards may be the one: the columns had 35.
        {"cards gone, start unseen", TableLayout::Pyramid, false, 2, {1, mostStock}, {0, 35 - 26}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<PracticeGame> game = OpenGame(DealCards(3, c.layout));
        for (int p = 0; p < c.playsBefore; ++p) {
            std::vector<Move> plays;
            const std::vector<GameAction> actions = LegalActions(*game);
            ASSERT_EQ(actions.front().kind, ActionKind::Play);
            ASSERT_TRUE(ApplyAction(*game, actions.front()));
        }
        ASSERT_EQ(game->Cards().NodeCount(), LayoutPlaces(c.layout).size() - c.playsBefore)
            << "a play that collected a star would change the bounds";
        GameHistory history;
        if (c.expectNewGame) {
            history.ExpectNewGame();
        }
        history.See(game->Cards(), false);
        EXPECT_EQ(history.StockLeft(), c.stock);
        EXPECT_EQ(history.Run(), c.run);

        Card dealt;
        ASSERT_TRUE(game->DealFromStock(dealt));
        history.DealClicked();
        history.See(game->Cards(), false);
        EXPECT_EQ(history.Run(), CountRange::Exactly(0)) << "a deal starts a run";
        EXPECT_EQ(history.StockLeft().high, c.stock.high - 1);
    }
}

TEST(GameHistory, FollowsTheAlternateLayoutAsTheReaderSeesIt) {
    // Its untouched deal shows no star and is still a new game with its whole stock; a line
    // played empty renumbers the rows above it, and the cards there are still the same.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(testing::Message() << "deal " << seed);
        const std::unique_ptr<PracticeGame> game =
            OpenGame(DealCards(seed, TableLayout::Alternate));
        GameHistory history;
        history.ExpectNewGame();
        history.See(test::AsTheReaderSees(*game), true);
        for (;;) {
            EXPECT_EQ(history.StockLeft(), CountRange::Exactly(game->StockLeft()));
            EXPECT_EQ(history.Run(), CountRange::Exactly(game->Run()));
            const std::vector<GameAction> actions = LegalActions(*game);
            if (HasFailure() || actions.empty() || actions.front().kind != ActionKind::Play) {
                break;  // a deal by itself may show the face it covers: the count is then lost
            }
            ASSERT_TRUE(ApplyAction(*game, actions.front()));
            history.See(test::AsTheReaderSees(*game), true);
        }
    }
}

TEST(GameHistory, TheStockPlaceEmptyMeansNoStockLeft) {
    Watched watched(2, TableLayout::Mixed);
    GameHistory joined;  // sees only the last position
    while (watched.game->StockLeft() > 0) {
        ASSERT_TRUE(watched.Act({ActionKind::DealFromStock}));
    }
    watched.ExpectExact();
    joined.See(watched.game->Cards(), false);
    EXPECT_EQ(joined.StockLeft(), CountRange::Exactly(0));
}

}  // namespace tarnwick
