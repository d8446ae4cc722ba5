/*
 * Plays whole practice games with three computer players, then poses single positions to them. For
 * a whole game a fresh player is wrapped so that each action it picks is compared with the legal
 * ones and recorded on its way to the game loop. The record's length must match the loop's own
 * count, and its contents must come out the same when the game is dealt and played again. The
 * later tests deal positions by hand and ask for the next action directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "practice/players/GamePlayer.h"
#include "practice/players/GreedyPlayer.h"
#include "practice/players/ModelPlayer.h"
#include "practice/players/RandomPlayer.h"
#include "table/TableDeal.h"
#include "tests/table/HandDeal.h"

namespace tarnwick {

namespace {

using PlayerMaker = std::function<std::unique_ptr<GamePlayer>(std::uint64_t seed)>;

struct PlayerCase {
    const char* name;
    PlayerMaker make;
};

// Factories rather than ready players, so that a game meets no state left in the player by an
// earlier one; the comparison of two runs relies on this. Only the random entry uses the seed.
const PlayerCase Players[] = {
    {"random", [](std::uint64_t seed) { return std::make_unique<RandomPlayer>(seed); }},
    {"greedy", [](std::uint64_t) { return std::make_unique<GreedyPlayer>(); }},
    {"model", [](std::uint64_t) { return std::make_unique<ModelPlayer>(); }},
};

// Passes the player's choices on, checking each against the game's legal actions first.
class CheckedPlayer : public GamePlayer {
  public:
    explicit CheckedPlayer(GamePlayer& inner) : inner(inner) {}

    GameAction NextAction(const PracticeGame& game) override {
        EXPECT_FALSE(game.IsCleared() || game.IsStuck()) << "asked after the end";
        const GameAction action = inner.NextAction(game);
        const std::vector<GameAction> legal = LegalActions(game);
        EXPECT_NE(std::find(legal.begin(), legal.end(), action), legal.end())
            << "an action the game does not offer, kind " << static_cast<int>(action.kind);
        // Recorded even when the check above fails, as EXPECT does not leave the function; the
        // list therefore has one entry per request.
        actions.push_back(action);
        return action;
    }

    std::vector<GameAction> actions;

  private:
    // Held by reference, so the wrapped player must outlive this object; Play declares it first,
    // and it is destroyed after the wrapper.
    GamePlayer& inner;
};

struct Played {
    GameOutcome outcome;
    std::vector<GameAction> actions;
};

// The one seed goes to both the deal and the player, so two calls with the same arguments should
// give the same game.
Played Play(const PlayerCase& player, std::uint64_t seed, TableLayout layout) {
    const auto game = OpenGame(DealCards(seed, layout));
    const auto inner = player.make(seed);
    CheckedPlayer checked(*inner);
    Played played;
    played.outcome = PlayOut(*game, checked);
    played.actions = checked.actions;
    EXPECT_TRUE(game->IsCleared() || game->IsStuck());
    return played;
}

TEST(GamePlayers, PlayOnlyLegalActionsToTheEndAndRepeatForTheSameSeed) {
    for (const PlayerCase& player : Players) {
        for (TableLayout layout : AllTableLayouts) {
            for (std::uint64_t seed : {3u, 8u}) {
                SCOPED_TRACE(std::string(player.name) + " " + std::string(TableLayoutName(layout)) +
                             " seed " + std::to_string(seed));
                const Played first = Play(player, seed, layout);
                EXPECT_FALSE(first.outcome.refused);
                EXPECT_EQ(first.outcome.actions, static_cast<int>(first.actions.size()));
                EXPECT_GE(first.outcome.score, PracticeGame::MinimumScore);

                const Played again = Play(player, seed, layout);
                EXPECT_EQ(again.actions, first.actions);
                EXPECT_EQ(again.outcome.score, first.outcome.score);
            }
        }
    }
}

TEST(GamePlayers, RandomPlayerDrawsEveryLegalActionAcrossSeeds) {
    // Waste 5: the 4 and the 6 play, and the stock can deal.
    const TableDeal deal = HandDeal({{0, 113, "4b"}, {0, 170, "6b"}}, {"5b", "9b"});
    std::set<std::pair<ActionKind, int>> chosen;
    // One first choice per seed. If the three actions were equally likely, 40 seeds would miss one
    // with a chance of about 3 x (2/3)^40, below one in a million.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const auto game = OpenGame(deal);
        const GameAction action = RandomPlayer(seed).NextAction(*game);
        chosen.insert({action.kind, action.index});
    }
    const std::set<std::pair<ActionKind, int>> all = {
        {ActionKind::Play, 0}, {ActionKind::Play, 1}, {ActionKind::DealFromStock, 0}};
    EXPECT_EQ(chosen, all);
}

TEST(GamePlayers, GreedySpendsAStarOnlyWhenAPlayFollows) {
    // The red 5 plays on the 6 and greys what it releases; a star ungreys it.
    struct Case {
        const char* released;
        ActionKind expected;
    };
    const Case cases[] = {
        {"4b", ActionKind::SpendStar},      // the 4 then plays on the 5
        {"8b", ActionKind::DealFromStock},  // nothing plays after the star: deal instead
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.released);
        // The 6 is the waste and the 9 and 10 are the stock, so a deal is possible in both cases
        // and the player has to weigh it against the star.
        const auto game =
            OpenGame(HandDeal({{0, 113, "5r"}, {2, 113, c.released}}, {"6b", "9b", "10b"}));
        GreedyPlayer greedy;
        ASSERT_EQ(greedy.NextAction(*game).kind, ActionKind::Play);
        ASSERT_TRUE(ApplyAction(*game, greedy.NextAction(*game)));
        ASSERT_TRUE(game->StarPileActive());
        EXPECT_EQ(greedy.NextAction(*game).kind, c.expected);
    }
}

TEST(GamePlayers, WithoutAPlayTheLastStarIsTheOnlyAction) {
    // After the red 5 the released 8 is greyed; the stock is empty and a star leads nowhere.
    const auto game = OpenGame(HandDeal({{0, 113, "5r"}, {2, 113, "8b"}}, {"6b"}));
    ASSERT_TRUE(ApplyAction(*game, {ActionKind::Play, 0, 0}));
    // No play is left, yet the unspent star keeps the game from being stuck.
    ASSERT_FALSE(game->IsStuck());
    for (const PlayerCase& player : Players) {
        SCOPED_TRACE(player.name);
        EXPECT_EQ(player.make(1)->NextAction(*game).kind, ActionKind::SpendStar);
    }
}

}  // namespace

}  // namespace tarnwick
