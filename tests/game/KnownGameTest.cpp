#include <gtest/gtest.h>

#include <bit>
#include <memory>
#include <string>
#include <vector>

#include "game/KnownGame.h"
#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "table/DealRandom.h"
#include "table/TableDeal.h"

namespace tarnwick {

namespace {

// Everything the table shows and counts must be what the known game holds: the cards left in
// the same order with the same places, faces (FaceDown while not turned up) and greys, the
// waste, the stars, the stock left, the score and the run.
void ExpectSame(const PracticeGame& game, const KnownGame& known, const KnownPosition& p) {
    NodeMask rest = p.present;
    for (const CardsData::Row& row : game.Cards().rows) {
        for (const auto& node : row) {
            ASSERT_NE(rest, 0u) << "the table holds more cards";
            const int bit = std::countr_zero(rest);
            rest &= rest - 1;
            const Card& place = known.Layout().CardOf(bit);
            EXPECT_EQ(node->x, place.x);
            EXPECT_EQ(node->y, place.y);
            const bool hidden = (p.hidden & Bit(bit)) != 0;
            EXPECT_EQ(node->value, hidden ? std::int32_t{FaceDown} : known.FaceOf(bit).value);
            EXPECT_EQ(node->locked, (p.locked & Bit(bit)) != 0) << "card at " << node->x;
        }
    }
    EXPECT_EQ(rest, 0u) << "the known game holds more cards";
    EXPECT_EQ(game.Cards().waste.value, p.wasteValue);
    EXPECT_EQ(game.Cards().waste.IsRed(), p.wasteRed);
    EXPECT_EQ(game.Cards().starCount, p.stars);
    EXPECT_EQ(game.StockLeft(), known.StockLeft(p));
    EXPECT_EQ(game.Score(), p.score);
    EXPECT_EQ(game.Run(), p.run);
    EXPECT_EQ(game.FinalScore(), known.FinalScore(p));
}

// The known game's actions, named as the table names them.
std::vector<GameAction> KnownActions(const KnownGame& known, const KnownPosition& p,
                                     const CoverLinks& links, std::vector<int>& raw) {
    std::vector<GameAction> actions;
    raw.clear();
    for (NodeMask rest = known.Playable(p, links); rest != 0; rest &= rest - 1) {
        const int node = std::countr_zero(rest);
        raw.push_back(node);
        actions.push_back({ActionKind::Play, known.Layout().RowOf(node),
                           known.Layout().IndexInRow(node, p.present)});
    }
    if (known.CanSpendStar(p)) {
        raw.push_back(KnownGame::SpendStarAction);
        actions.push_back({ActionKind::SpendStar});
    }
    if (known.CanDeal(p, !actions.empty())) {
        raw.push_back(KnownGame::DealAction);
        actions.push_back({ActionKind::DealFromStock});
    }
    return actions;
}

TEST(KnownGame, PlaysEveryDealExactlyAsTheTable) {
    // Random games on every layout: every action the table accepts, and its outcome, must be
    // the known game's. Seeds reach stars collected in chains, greys, wild cards and clears.
    int actionsChecked = 0;
    int starsCollected = 0;
    for (TableLayout layout : AllTableLayouts) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            SCOPED_TRACE(std::string(TableLayoutName(layout)) + " deal " + std::to_string(seed));
            const auto game = OpenGame(DealCards(seed, layout));
            KnownGame known;
            ASSERT_TRUE(LoadKnownGame(*game, known));
            KnownPosition position = known.Start();
            DealRandom random(seed * 7919);
            CoverLinks links;
            std::vector<int> raw;
            for (;;) {
                ExpectSame(*game, known, position);
                known.Link(position, links);
                const std::vector<GameAction> actions = KnownActions(known, position, links, raw);
                ASSERT_EQ(actions, LegalActions(*game));
                EXPECT_EQ(known.IsStuck(position, links), game->IsStuck());
                if (actions.empty() || game->IsCleared()) {
                    break;
                }
                // Half the time a play when there is one, so that games go deep.
                const auto plays =
                    static_cast<std::uint32_t>(std::popcount(known.Playable(position, links)));
                const bool play = plays > 0 && random.Below(2) == 0;
                const std::uint32_t pick =
                    play ? random.Below(plays)
                         : random.Below(static_cast<std::uint32_t>(actions.size()));
                const int starsBefore = game->Cards().starCount;
                ASSERT_TRUE(ApplyAction(*game, actions[pick]));
                position = known.After(position, links, raw[pick]);
                starsCollected += game->Cards().starCount > starsBefore ? 1 : 0;
                ++actionsChecked;
            }
        }
    }
    EXPECT_GT(actionsChecked, 5000);
    EXPECT_GT(starsCollected, 50);
}

}  // namespace

}  // namespace tarnwick
