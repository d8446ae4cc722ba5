#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "game/ExactSolver.h"
#include "game/GameScoring.h"
#include "game/KnownGame.h"
#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "table/DealRandom.h"
#include "table/TableCards.h"
#include "table/TableDeal.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

// A small random deal whose every position can be visited: columns of two to four cards or
// a pyramid of three levels beside a column, the top card of each pile dealt face down. The
// seed also draws how the deck leans, so that the deals reach what the solver's cuts reason
// about: many red cards or none, many wild cards or none, values with gaps in them (a run
// cannot cross a missing value), the top card, stars under other cards, short and long
// stocks.
TableDeal VariedDeal(std::uint64_t seed) {
    DealRandom random(seed);
    const std::uint32_t redOneIn = 1 + random.Below(4);  // 1: every card red
    const std::uint32_t wildOneIn = 3 + random.Below(12);
    const std::int32_t low = 1 + static_cast<std::int32_t>(random.Below(7));
    const std::int32_t span = 3 + static_cast<std::int32_t>(random.Below(5));
    const std::int32_t gap = low + 1 + static_cast<std::int32_t>(random.Below(8));
    auto randomFace = [&] {
        std::int32_t value = std::min(low + static_cast<std::int32_t>(random.Below(span)), 11);
        if (random.Below(wildOneIn) == 0) {
            value = WildCard;
        } else if (random.Below(20) == 0) {
            value = TopCard;
        } else if (value == gap) {
            value = std::max(low, gap - 1);
        }
        Card face;
        face.value = value;
        face.suit = random.Below(redOneIn) == 0 ? RedSuit : BlackSuit;
        return face;
    };
    struct Place {
        int row;
        int x;
        bool faceDown;
    };
    std::vector<Place> places;
    if (random.Below(3) == 0) {
        // A pyramid of three levels, each card on the two below it, and a column of two.
        for (int level = 0; level < 3; ++level) {
            for (int i = 0; i < 3 - level; ++i) {
                places.push_back({2 * level, 124 + 27 * level + 54 * i, level == 2});
            }
        }
        places.push_back({0, 340, false});
        places.push_back({2, 340, true});
    } else {
        const int columns = 2 + static_cast<int>(random.Below(3));
        for (int c = 0; c < columns; ++c) {
            const int height = 2 + static_cast<int>(random.Below(columns == 4 ? 2 : 3));
            for (int k = 0; k < height; ++k) {
                places.push_back({2 * k, 113 + 57 * c, k == height - 1});
            }
        }
    }
    TableDeal deal;
    const std::uint32_t stars = random.Below(3);
    for (const Place& place : places) {
        Card face = randomFace();
        const bool covered = place.row > 0;
        if (covered && random.Below(static_cast<std::uint32_t>(places.size())) < stars) {
            face.value = StarCard;
        }
        deal.cards.push_back(
            {CardOnTable(face.value, face.suit, place.x, RowY(place.row), false, false),
             place.faceDown});
    }
    const std::uint32_t stock = 3 + random.Below(5);
    for (std::uint32_t i = 0; i < stock; ++i) {
        deal.stock.push_back(randomFace());
    }
    return deal;
}

// The truth by brute force on the known game: every line of play, with a memory of the
// positions met (the run included), no bound and no cut.
struct Truth {
    std::int32_t future = 0;  // the most points still to come
    bool clear = false;       // some line clears the layout
};

class Exhaustive {
  public:
    explicit Exhaustive(const KnownGame& game) : game(game) {}

    Truth Explore(const KnownPosition& p) {
        if (game.IsCleared(p)) {
            return {GameScoring::ClearBonus + GameScoring::StockCardBonus * game.StockLeft(p),
                    true};
        }
        const auto key = std::tuple{p.present,  p.locked,     p.hidden, p.wasteValue,
                                    p.wasteRed, p.stockDealt, p.stars,  p.run};
        if (const auto known = seen.find(key); known != seen.end()) {
            return known->second;
        }
        CoverLinks links;
        game.Link(p, links);
        std::vector<int> actions;
        for (NodeMask rest = game.Playable(p, links); rest != 0; rest &= rest - 1) {
            actions.push_back(std::countr_zero(rest));
        }
        if (game.CanSpendStar(p)) {
            actions.push_back(KnownGame::SpendStarAction);
        }
        if (game.CanDeal(p, !actions.empty())) {
            actions.push_back(KnownGame::DealAction);
        }
        Truth best;
        for (const int action : actions) {
            const KnownPosition next = game.After(p, links, action);
            const Truth after = Explore(next);
            best.future = std::max(best.future, next.score - p.score + after.future);
            best.clear = best.clear || after.clear;
        }
        seen[key] = best;
        return best;
    }

  private:
    const KnownGame& game;
    std::map<std::tuple<NodeMask, NodeMask, NodeMask, std::int8_t, bool, std::uint8_t, std::uint8_t,
                        std::uint8_t>,
             Truth>
        seen;
};

// Plays the line on the known game, checking that each action is allowed; the final score.
std::int32_t Replay(const KnownGame& game, const std::vector<int>& line) {
    KnownPosition p = game.Start();
    CoverLinks links;
    for (const int action : line) {
        game.Link(p, links);
        if (action == KnownGame::SpendStarAction) {
            EXPECT_TRUE(game.CanSpendStar(p));
        } else if (action == KnownGame::DealAction) {
            EXPECT_TRUE(game.CanDeal(p, game.Playable(p, links) != 0 || game.CanSpendStar(p)));
        } else {
            EXPECT_NE(game.Playable(p, links) & Bit(action), 0u) << "card " << action;
        }
        p = game.After(p, links, action);
    }
    return game.FinalScore(p);
}

// TARNWICK_SOLVER_DEALS raises the number of deals for a long check while the cuts change.
std::uint64_t DealCount() {
    const char* text = std::getenv("TARNWICK_SOLVER_DEALS");
    return text != nullptr ? std::strtoull(text, nullptr, 10) : 150;
}

TEST(ExactSolverCuts, KeepTheBestScoreAndClearOnVariedDeals) {
    ExactSolver solver(14);
    int cleared = 0;
    int reds = 0;
    for (std::uint64_t seed = 1; seed <= DealCount(); ++seed) {
        SCOPED_TRACE("varied deal " + std::to_string(seed));
        const auto game = OpenGame(VariedDeal(seed));
        KnownGame known;
        ASSERT_TRUE(LoadKnownGame(*game, known));
        known.SetDealsByItself(seed % 5 == 0);  // as on the alternate table
        const Truth truth = Exhaustive(known).Explore(known.Start());
        const ExactResult result = solver.Solve(known);
        ASSERT_EQ(result.status, SolveStatus::Solved);
        EXPECT_EQ(result.bestScore,
                  std::max(known.Start().score + truth.future, GameScoring::MinimumScore));
        EXPECT_EQ(result.clearable, truth.clear);
        EXPECT_EQ(Replay(known, result.line), result.bestScore);
        cleared += truth.clear ? 1 : 0;
        reds += std::popcount(known.RedMask()) > known.Layout().Count() / 2 ? 1 : 0;
    }
    EXPECT_GT(cleared, 0);
    EXPECT_GT(reds, 0);
}

}  // namespace

}  // namespace tarnwick
