#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "game/ExactSolver.h"
#include "game/KnownGame.h"
#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "practice/players/GreedyPlayer.h"
#include "practice/players/ModelPlayer.h"
#include "practice/players/RandomPlayer.h"
#include "table/DealRandom.h"
#include "table/TableCards.h"
#include "table/TableDeal.h"
#include "tests/game/PositionBuilder.h"
#include "tests/table/HandDeal.h"

namespace tarnwick {

namespace {

// A small random deal: three columns of three (the top card face down, a star under one of
// them on odd seeds) and five stock cards, the numbers close together so that long runs and
// many orders of play reach the same positions.
TableDeal MiniDeal(std::uint64_t seed) {
    DealRandom random(seed);
    auto randomFace = [&random] {
        const bool wild = random.Below(8) == 0;
        const std::int32_t value =
            wild ? std::int32_t{WildCard} : static_cast<std::int32_t>(3 + random.Below(6));
        const std::int32_t suit = random.Below(2) == 0 ? RedSuit : BlackSuit;
        return std::pair{value, suit};
    };
    TableDeal deal;
    for (int x : {113, 170, 227}) {
        for (int row : {0, 2, 4}) {
            auto [value, suit] = randomFace();
            if (row == 4 && x == 170 && seed % 2 == 1) {
                value = StarCard;
            }
            deal.cards.push_back({CardOnTable(value, suit, x, RowY(row), false, false), row == 4});
        }
    }
    for (int i = 0; i < 5; ++i) {
        const auto [value, suit] = randomFace();
        Card card;
        card.value = value;
        card.suit = suit;
        deal.stock.push_back(card);
    }
    return deal;
}

// The rest of a game at its best: the points still to come and whether a clear is reachable.
struct Future {
    std::int32_t points = 0;
    bool clear = false;
};

// Every field the game shows, written out: the reference search's own notion of a position.
std::string Describe(const PracticeGame& game) {
    std::string text;
    auto add = [&text](const Card& card) {
        for (std::int32_t field : {card.value, card.suit, card.x, card.y, card.locked ? 1 : 0}) {
            text += std::to_string(field) + ',';
        }
    };
    for (const CardsData::Row& row : game.Cards().rows) {
        for (const auto& node : row) {
            add(*node);
        }
        text += '/';
    }
    add(game.Cards().waste);
    text += std::to_string(game.Cards().starCount) + ',' + std::to_string(game.StockLeft()) + ',' +
            std::to_string(game.Run());
    return text;
}

// Every line of play, with a plain memory of positions met before and no cut at all: the
// truth the solver's own table and cuts must reach.
Future ExploreAll(const PracticeGame& game, std::map<std::string, Future>& seen) {
    if (game.IsCleared() || game.IsStuck()) {
        return {game.IsCleared() ? game.FinalScore() - game.Score() : 0, game.IsCleared()};
    }
    const std::string key = Describe(game);
    if (const auto known = seen.find(key); known != seen.end()) {
        return known->second;
    }
    Future best{-1, false};
    for (const GameAction& action : LegalActions(game)) {
        const auto next = game.Clone();
        EXPECT_TRUE(ApplyAction(*next, action));
        const Future after = ExploreAll(*next, seen);
        best.points = std::max(best.points, next->Score() - game.Score() + after.points);
        best.clear = best.clear || after.clear;
    }
    seen[key] = best;
    return best;
}

// Replays the solver's line on a fresh copy; every action must be accepted.
std::unique_ptr<PracticeGame> Replay(const PracticeGame& game, const SolverResult& result) {
    auto end = game.Clone();
    for (const GameAction& action : result.line) {
        EXPECT_TRUE(ApplyAction(*end, action));
    }
    return end;
}

std::int32_t PlayerScore(GamePlayer&& player, const PracticeGame& game) {
    const auto copy = game.Clone();
    return PlayOut(*copy, player).score;
}

TEST(ClairvoyantSolver, FindsTheBestScoreAndClearOfEveryLineAndBoundsEveryPlayer) {
    // Deals whose every line can be followed quickly even in a debug build; among them are
    // deals where the run (57), the greys (7) and the cut (19) change the answer when the
    // solver gets them wrong.
    const std::uint64_t seeds[] = {2, 3, 7, 13, 19, 20, 23, 27, 30, 57, 64, 77};
    int clearable = 0;
    for (std::uint64_t seed : seeds) {
        SCOPED_TRACE("mini deal " + std::to_string(seed));
        const auto game = OpenGame(MiniDeal(seed));
        std::map<std::string, Future> seen;
        const Future truth = ExploreAll(*game, seen);
        const SolverResult result = ClairvoyantSolver().Solve(*game);

        ASSERT_TRUE(result.complete);
        EXPECT_EQ(result.bestScore,
                  std::max(game->Score() + truth.points, PracticeGame::MinimumScore));
        EXPECT_EQ(result.clearable, truth.clear);
        EXPECT_EQ(Replay(*game, result)->FinalScore(), result.bestScore);
        EXPECT_GE(result.bestScore, PlayerScore(RandomPlayer(seed), *game));
        EXPECT_GE(result.bestScore, PlayerScore(GreedyPlayer(), *game));
        EXPECT_GE(result.bestScore, PlayerScore(ModelPlayer(), *game));
        clearable += truth.clear ? 1 : 0;
    }
    EXPECT_GT(clearable, 0) << "the deals should include some that can be cleared";
    EXPECT_LT(clearable, std::ssize(seeds)) << "and some that cannot";
}

TEST(ClairvoyantSolver, TableAndBoundCutsNeverChangeTheAnswer) {
    // The same search without its table and without any cut visits every line: its answers
    // are the truth the pruned search must keep, on many more deals than the test above.
    int differentScores = 0;
    std::int32_t lastScore = -1;
    for (std::uint64_t seed = 100; seed < 160; ++seed) {
        SCOPED_TRACE("mini deal " + std::to_string(seed));
        const auto game = OpenGame(MiniDeal(seed));
        KnownGame known;
        ASSERT_TRUE(LoadKnownGame(*game, known));
        ExactSolver pruned(12);
        ExactSolver plain(12);
        plain.SetPruning(false);
        const ExactResult fast = pruned.Solve(known);
        const ExactResult slow = plain.Solve(known);
        ASSERT_EQ(fast.status, SolveStatus::Solved);
        ASSERT_EQ(slow.status, SolveStatus::Solved);
        EXPECT_EQ(fast.bestScore, slow.bestScore);
        EXPECT_EQ(fast.clearable, slow.clearable);
        EXPECT_LE(fast.nodes, slow.nodes);
        differentScores += fast.bestScore != lastScore ? 1 : 0;
        lastScore = fast.bestScore;
    }
    EXPECT_GT(differentScores, 20) << "the deals should differ";
}

TEST(ClairvoyantSolver, ClearsWhereGreedyTakesTheRevealingPlay) {
    // Waste 5. Greedy takes the 6 because it uncovers a face-down card (a 7), plays the 7 and
    // is stuck with the 4 on the 5. Playing 4, 5, 6, 7 clears: runs score 1 + 2 + 3 + 4, the
    // clear 20.
    const auto game = OpenGame(
        HandDeal({{0, 113, "4b"}, {2, 113, "5b"}, {0, 170, "6b"}, {2, 170, "?7b"}}, {"5b"}));
    const SolverResult result = ClairvoyantSolver().Solve(*game);
    EXPECT_TRUE(result.complete);
    EXPECT_TRUE(result.clearable);
    EXPECT_EQ(result.bestScore, 10 + PracticeGame::ClearBonus);
    EXPECT_TRUE(Replay(*game, result)->IsCleared());

    const auto greedyGame = game->Clone();
    GreedyPlayer greedy;
    const GameOutcome greedyOutcome = PlayOut(*greedyGame, greedy);
    EXPECT_FALSE(greedyOutcome.cleared);
    EXPECT_EQ(greedyOutcome.score, 1 + 2);

    // The assistant's deeper look sees the three-play line 4, 5, 6 and clears as well.
    const auto modelGame = game->Clone();
    ModelPlayer model;
    EXPECT_TRUE(PlayOut(*modelGame, model).cleared);
}

TEST(ClairvoyantSolver, PlaysOnlyWhatTheTableOffersAndNeverDealsWhereTheStockDealsByItself) {
    // The alternate table deals only once nothing else can be done; a line that deals
    // earlier would be one no player there can follow.
    for (TableLayout layout : {TableLayout::Alternate, TableLayout::Mixed}) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            SCOPED_TRACE(std::string(TableLayoutName(layout)) + " deal " + std::to_string(seed));
            const auto game = OpenGame(DealCards(seed, layout));
            const SolverResult result = ClairvoyantSolver().Solve(*game);
            ASSERT_TRUE(result.complete);
            const auto replay = game->Clone();
            for (const GameAction& action : result.line) {
                const std::vector<GameAction> offered = LegalActions(*replay);
                EXPECT_NE(std::find(offered.begin(), offered.end(), action), offered.end());
                ASSERT_TRUE(ApplyAction(*replay, action));
            }
            EXPECT_EQ(replay->FinalScore(), result.bestScore);
        }
    }
}

TEST(ClairvoyantSolver, ReportsACutSearchWithTheBestLineFoundSoFar) {
    const auto game = OpenGame(DealCards(1, TableLayout::Columns));
    constexpr std::int64_t Budget = 40;
    const SolverResult result = ClairvoyantSolver(Budget).Solve(*game);
    EXPECT_FALSE(result.complete);
    EXPECT_LE(result.nodes, 2 * Budget);
    EXPECT_FALSE(result.line.empty());
    EXPECT_EQ(Replay(*game, result)->FinalScore(), result.bestScore);
}

}  // namespace

}  // namespace tarnwick
