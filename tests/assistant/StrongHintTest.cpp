#include <gtest/gtest.h>

#include <memory>
#include <stop_token>

#include "assistant/StrongHint.h"
#include "game/Move.h"
#include "game/PlayRules.h"
#include "practice/players/GamePlayer.h"
#include "practice/players/GreedyPlayer.h"
#include "table/TableDeal.h"
#include "tests/game/PositionBuilder.h"
#include "tests/support/AsTheReaderSees.h"

namespace tarnwick {

namespace {

bool IsOffered(const CardsData& position, const Move& move) {
    std::vector<Move> plays;
    ListPlayableMoves(position, plays);
    for (const Move& play : plays) {
        if (play.SameClickPoint(move)) {
            return true;
        }
    }
    return move.SameClickPoint(StarMove()) ||
           (position.stock.value == FaceDown && move.SameClickPoint(StockMove(position.stock)));
}

TEST(StrongHint, ChoosesALegalActionAndTheSameOneForTheSamePosition) {
    // Positions of real games on every layout, at every stage (greedy plays them on).
    int hints = 0;
    for (TableLayout layout : AllTableLayouts) {
        const auto game = OpenGame(DealCards(3, layout));
        GreedyPlayer greedy;
        for (int turn = 0; turn < 40 && !game->IsCleared() && !game->IsStuck(); ++turn) {
            SCOPED_TRACE(std::string(TableLayoutName(layout)) + " turn " + std::to_string(turn));
            const HintSituation situation{.alternateLayout = game->IsAlternate()};
            StrongHintSettings settings;
            settings.samples = 3;
            settings.nodesPerSearch = 400;
            const HintChoice first = ChooseStrongHint(game->Cards(), situation, settings);
            const HintChoice second = ChooseStrongHint(game->Cards(), situation, settings);
            ASSERT_EQ(first.moves.size(), second.moves.size());
            for (std::size_t i = 0; i < first.moves.size(); ++i) {
                EXPECT_TRUE(IsOffered(game->Cards(), first.moves[i]));
                EXPECT_TRUE(first.moves[i].SameClickPoint(second.moves[i]));
            }
            std::vector<Move> plays;
            if (game->IsAlternate() && ListPlayableMoves(game->Cards(), plays) > 0) {
                // The alternate table deals only by itself, once nothing can be played: a
                // hint that waits for a deal there would wait for ever.
                EXPECT_FALSE(first.moves.empty());
            }
            hints += first.moves.empty() ? 0 : 1;
            ASSERT_TRUE(ApplyAction(*game, greedy.NextAction(*game)));
        }
    }
    EXPECT_GT(hints, 60);
}

TEST(StrongHint, TheScreensReadingOfAPositionGetsTheEnginesHint) {
    // The screen gives the point at which it read a card, the table's engine the point at
    // which it put it, and the reader records locks, the star pile and the alternate
    // layout's rows as the screen shows them. The same position from either source must get
    // the same hint.
    for (TableLayout layout : AllTableLayouts) {
        const auto game = OpenGame(DealCards(11, layout));
        GreedyPlayer greedy;
        for (int turn = 0; turn < 12 && !game->IsCleared() && !game->IsStuck(); ++turn) {
            SCOPED_TRACE(std::string(TableLayoutName(layout)) + " turn " + std::to_string(turn));
            CardsData asRead = test::AsTheReaderSees(*game);
            for (CardsData::Row& row : asRead.rows) {
                for (auto& node : row) {
                    node->x += 2;
                    node->y += 1;
                }
            }
            const HintSituation situation{.alternateLayout = game->IsAlternate()};
            StrongHintSettings settings;
            settings.samples = 3;
            settings.nodesPerSearch = 400;
            const HintChoice placed = ChooseStrongHint(game->Cards(), situation, settings);
            const HintChoice read = ChooseStrongHint(asRead, situation, settings);
            ASSERT_EQ(placed.moves.size(), read.moves.size());
            for (std::size_t i = 0; i < placed.moves.size(); ++i) {
                // The alternate layout's rows are numbered otherwise: the click tells.
                const Move& a = placed.moves[i];
                const bool onCard = a.clickY < GamePoints::LayoutClickLimitY;
                EXPECT_EQ(a.isStarMove, read.moves[i].isStarMove);
                EXPECT_EQ(a.clickX + (onCard ? 2 : 0), read.moves[i].clickX);
                EXPECT_EQ(a.clickY + (onCard ? 1 : 0), read.moves[i].clickY);
            }
            ASSERT_TRUE(ApplyAction(*game, greedy.NextAction(*game)));
        }
    }
}

TEST(StrongHint, TakesTheLineThatClearsWhereTheNearestPlayDoesNot) {
    // Waste 5: the 4 then the 5, 6 and 7 clear (the 7 lies face up); the 6 first strands
    // the 4. Nothing is unseen and the stock is gone, so every sample is solved exactly.
    const auto position =
        MakePosition({{0, 113, "4b"}, {2, 113, "5b"}, {0, 170, "6b"}, {2, 170, "7b"}}, "5b");
    position->stock.value = NoCard;
    StrongHintSettings settings;
    settings.stockLeft = CountRange::Exactly(0);
    const HintChoice choice = ChooseStrongHint(*position, {}, settings);
    ASSERT_EQ(choice.moves.size(), 1u);
    EXPECT_EQ(choice.moves[0].clickX, 113 + 23);
    EXPECT_EQ(choice.moves[0].clickY, RowY(0) + 21);
}

TEST(StrongHint, AStopBeforeTheFirstSampleGivesNoHint) {
    const auto position = MakePosition({{0, 113, "4b"}, {0, 170, "6b"}, {2, 170, "D"}}, "5b");
    std::stop_source stop;
    stop.request_stop();
    const HintChoice choice = ChooseStrongHint(*position, {}, {}, stop.get_token());
    EXPECT_TRUE(choice.moves.empty());
}

TEST(StrongHint, EngineNamesRoundTripAndUnknownOnesAreRefused) {
    for (HintEngine engine : {HintEngine::Specified, HintEngine::Strong}) {
        EXPECT_EQ(HintEngineFromName(HintEngineName(engine)), engine);
    }
    EXPECT_EQ(HintEngineName(HintEngine::Strong), "strong");
    EXPECT_FALSE(HintEngineFromName("Strong").has_value());
    EXPECT_FALSE(HintEngineFromName("").has_value());
}

}  // namespace

}  // namespace tarnwick
