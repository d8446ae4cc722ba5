#include <gtest/gtest.h>

#include "game/PlayRules.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

struct PlayCase {
    std::string node;
    std::string waste;
    bool playable;
};

void PrintTo(const PlayCase& c, std::ostream* out) {
    *out << c.node << " on " << c.waste << (c.playable ? " plays" : " does not play");
}

class IsPlayableTest : public testing::TestWithParam<PlayCase> {};

TEST_P(IsPlayableTest, FreeNodeOnWaste) {
    const PlayCase& c = GetParam();
    CardNode node(ParseCard(c.node));
    EXPECT_EQ(IsPlayable(node, ParseCard(c.waste)), c.playable)
        << c.node << " on waste " << c.waste;
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IsPlayableTest,
    testing::Values(
        // Rank neighbours, both colours, no wrap-around between 1 and 14.
        PlayCase{"5b", "6r", true}, PlayCase{"7r", "6b", true}, PlayCase{"8b", "6b", false},
        PlayCase{"10b", "11b", true}, PlayCase{"12b", "11r", true}, PlayCase{"S", "11b", true},
        PlayCase{"13b", "14b", true}, PlayCase{"W", "14b", true}, PlayCase{"1b", "14b", false},
        PlayCase{"14b", "1r", false}, PlayCase{"T", "13b", true},
        // A greyed card needs a wild waste card; a wild card is never greyed out of play.
        PlayCase{"7b!", "6b", false}, PlayCase{"7b!", "8b", false}, PlayCase{"7b!", "W", true},
        PlayCase{"W!", "3b", true},
        // Wild on anything but wild, also on an empty waste; nothing else on an empty waste.
        PlayCase{"W", "-", true}, PlayCase{"5b", "-", false}, PlayCase{"W", "W", false},
        PlayCase{"2b", "W", true},
        // Face-down cards never play.
        PlayCase{"D", "W", false}, PlayCase{"D", "1b", false}));

TEST(IsPlayable, CoveredNodeIsNotPlayable) {
    auto state = MakePosition({{0, 100, "5b"}, {1, 100, "7b"}}, "6b");
    EXPECT_TRUE(IsPlayable(*state->rows[0][0], state->waste));
    EXPECT_FALSE(IsPlayable(*state->rows[1][0], state->waste));
}

TEST(ListPlayableMoves, AppendsCardMovesInRowOrder) {
    auto state = MakePosition(
        {{0, 40, "9b"}, {0, 100, "7r"}, {0, 200, "5b"}, {2, 300, "5r"}, {3, 400, "7b!"}}, "6b");
    std::vector<Move> moves(1);  // an existing entry stays in front
    EXPECT_EQ(ListPlayableMoves(*state, moves), 4u);
    ASSERT_EQ(moves.size(), 4u);
    const int expected[][2] = {{0, 1}, {0, 2}, {2, 0}};
    for (int m = 0; m < 3; ++m) {
        const Move& move = moves[m + 1];
        const CardNode& node = *state->rows[expected[m][0]][expected[m][1]];
        EXPECT_EQ(move.row, expected[m][0]);
        EXPECT_EQ(move.index, expected[m][1]);
        EXPECT_EQ(move.clickX, node.x + 23);
        EXPECT_EQ(move.clickY, node.y + 21);
        EXPECT_EQ(move.panelX, node.panelX);
        EXPECT_EQ(move.panelY, node.panelY);
        EXPECT_EQ(move.card, Card{});
    }
}

}  // namespace

}  // namespace tarnwick
