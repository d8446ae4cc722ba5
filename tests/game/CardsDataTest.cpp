#include <gtest/gtest.h>

#include "game/CardsData.h"
#include "game/Move.h"
#include "game/PlayRules.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

CardNode& At(CardsData& state, int row, int index) {
    return *state.rows.at(row).at(index);
}

// Plays the node at row, index and returns the filled move.
Move Play(CardsData& state, int row, int index) {
    Move move;
    state.ApplyPlay(&At(state, row, index), move);
    return move;
}

int LockedCount(const CardsData& state) {
    int locked = 0;
    for (const auto& row : state.rows) {
        for (const auto& node : row) {
            locked += node->locked ? 1 : 0;
        }
    }
    return locked;
}

TEST(RebuildLinks, ColumnLinksEachCardToTheOneAbove) {
    auto state = MakePosition({{0, 100, "5b"}, {1, 103, "D"}, {2, 97, "D"}}, "6b");
    CardNode& bottom = At(*state, 0, 0);
    CardNode& middle = At(*state, 1, 0);
    CardNode& top = At(*state, 2, 0);
    EXPECT_EQ(bottom.covers[Centre], &middle);
    EXPECT_EQ(middle.coveredBy[Centre], &bottom);
    EXPECT_EQ(middle.covers[Centre], &top);
    EXPECT_TRUE(bottom.IsFree());
    EXPECT_FALSE(middle.IsFree());
    EXPECT_FALSE(top.IsFree());
}

TEST(RebuildLinks, PyramidCardLiesOnTwoNeighbours) {
    // Row 0: one card between two cards of row 1, 20 pixels to either side.
    auto state = MakePosition({{0, 120, "5b"}, {1, 100, "D"}, {1, 140, "D"}}, "6b");
    CardNode& apex = At(*state, 0, 0);
    EXPECT_EQ(apex.covers[Left], &At(*state, 1, 0));
    EXPECT_EQ(apex.covers[Right], &At(*state, 1, 1));
    EXPECT_EQ(apex.covers[Centre], nullptr);
}

TEST(RebuildLinks, ReachLimits) {
    struct ReachCase {
        int dx;  // under-card x minus covering card x
        LinkKind kind;
        bool linked;
    };
    const ReachCase cases[] = {
        {0, Centre, true}, {7, Centre, true},  {-7, Centre, true},
        {-8, Left, true},  {-35, Left, true},  {8, Right, true},
        {35, Right, true}, {36, Right, false}, {-36, Left, false},
    };
    for (const ReachCase& c : cases) {
        auto state = MakePosition({{0, 200, "5b"}, {1, 200 + c.dx, "D"}}, "6b");
        EXPECT_EQ(At(*state, 0, 0).covers[c.kind] == &At(*state, 1, 0), c.linked) << c.dx;
        EXPECT_EQ(At(*state, 1, 0).IsFree(), !c.linked) << c.dx;
    }
}

TEST(RebuildLinks, GapRowStillCountsAndCardLiesOnFirstRowInReach) {
    // Rows 1 and 2 are empty around x = 100; row 3 holds the under-card.
    auto state = MakePosition({{0, 100, "5b"}, {1, 300, "D"}, {3, 102, "D"}, {4, 100, "D"}}, "6b");
    EXPECT_EQ(At(*state, 0, 0).covers[Centre], &At(*state, 3, 0));
    EXPECT_TRUE(At(*state, 1, 0).IsFree());
    EXPECT_EQ(At(*state, 3, 0).covers[Centre], &At(*state, 4, 0));
}

TEST(RebuildLinks, LeftUnderCardWithNextCardOutOfReachStillSettles) {
    // The next card of the left under-card's row is 50 pixels to the right: no Right link,
    // and the scan stops there, so the card straight above in row 2 gets no Centre link.
    auto state = MakePosition({{0, 120, "5b"}, {1, 100, "D"}, {1, 170, "D"}, {2, 120, "D"}}, "6b");
    CardNode& card = At(*state, 0, 0);
    EXPECT_EQ(card.covers[Left], &At(*state, 1, 0));
    EXPECT_EQ(card.covers[Right], nullptr);
    EXPECT_EQ(card.covers[Centre], nullptr);
    EXPECT_EQ(At(*state, 2, 0).coveredBy[Centre], nullptr);
}

TEST(RebuildLinks, LeftUnderCardEndingItsRowLetsTheScanGoOnAndLeavesAStaleCover) {
    // Row 1's only card is 20 pixels to the left: the scan goes on to row 2, whose card
    // (also to the left) replaces the Left link. Row 1's card keeps its cover entry.
    auto state = MakePosition({{0, 120, "5b"}, {1, 100, "9b"}, {2, 95, "D"}}, "6b");
    CardNode& card = At(*state, 0, 0);
    CardNode& first = At(*state, 1, 0);
    CardNode& replacement = At(*state, 2, 0);
    EXPECT_EQ(card.covers[Left], &replacement);
    EXPECT_FALSE(first.IsFree());

    // Playing the card frees the replacement only; the first under-card stays covered
    // (and so unplayable) until the links are next rebuilt.
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.cardsFreed, 1);
    EXPECT_FALSE(first.IsFree());
    state->waste = ParseCard("8b");
    EXPECT_FALSE(IsPlayable(first, state->waste));
}

TEST(ApplyPlay, WasteAndFlags) {
    struct FlagCase {
        std::string card;
        bool red;
        bool end;
    };
    const FlagCase cases[] = {
        {"5b", false, false}, {"5r", true, false}, {"1b", false, true},
        {"11r", true, true},  {"W", false, false}, {"T", false, false},
    };
    for (const FlagCase& c : cases) {
        auto state = MakePosition({{0, 100, c.card}}, "W");
        const Card played = At(*state, 0, 0);
        Move move = Play(*state, 0, 0);
        EXPECT_EQ(state->waste, played) << c.card;
        EXPECT_EQ(move.playedRed, c.red) << c.card;
        EXPECT_EQ(move.playedEnd, c.end) << c.card;
        EXPECT_EQ(state->NodeCount(), 0);
    }
}

TEST(ApplyPlay, LockRuleAfterThePlay) {
    struct LockCase {
        std::string played;
        int lockedAfter;
    };
    // Four other cards, one of them covered and one already greyed.
    const LockCase cases[] = {{"5r", 4}, {"5b", 1}, {"W", 0}};
    for (const LockCase& c : cases) {
        auto state = MakePosition(
            {{0, 100, c.played}, {0, 200, "3b"}, {0, 300, "9b!"}, {1, 200, "4r"}, {2, 400, "8b"}},
            "W");
        Play(*state, 0, 0);
        EXPECT_EQ(LockedCount(*state), c.lockedAfter) << c.played;
    }
}

TEST(ApplyPlay, ColumnPlayReleasesTheCardAbove) {
    auto state = MakePosition({{0, 100, "5b"}, {1, 100, "8r!"}, {2, 100, "D"}}, "6b");
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.cardsFreed, 1);
    EXPECT_EQ(move.redFreed, 1);
    EXPECT_EQ(move.faceDownFreed, 0);
    CardNode& released = At(*state, 1, 0);
    EXPECT_FALSE(released.locked);
    EXPECT_TRUE(released.IsFree());
    EXPECT_FALSE(At(*state, 2, 0).IsFree());
}

TEST(ApplyPlay, PyramidCardReleasedOnlyWhenBothCoversAreGone) {
    auto state = MakePosition({{0, 100, "5b"}, {0, 160, "4b"}, {1, 130, "9b"}}, "6b");
    CardNode& apex = At(*state, 1, 0);
    Move first = Play(*state, 0, 0);
    EXPECT_EQ(first.cardsFreed, 0);
    EXPECT_FALSE(apex.IsFree());
    Move second = Play(*state, 0, 0);
    EXPECT_EQ(second.cardsFreed, 1);
    EXPECT_TRUE(apex.IsFree());
}

TEST(ApplyPlay, FaceDownCardIsCountedButStaysUnplayable) {
    auto state = MakePosition({{0, 100, "5b"}, {1, 100, "D"}}, "6b");
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.faceDownFreed, 1);
    EXPECT_EQ(move.cardsFreed, 1);
    state->waste = ParseCard("W");
    EXPECT_FALSE(IsPlayable(At(*state, 1, 0), state->waste));
}

TEST(ApplyPlay, FreedStarIsCollectedInTheSamePlay) {
    // Under the star: a wild card and, behind it, a face-down card.
    auto state = MakePosition({{0, 100, "5r"}, {1, 100, "S"}, {2, 100, "W"}, {3, 100, "D"}}, "6b");
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.starsCollected, 1);
    EXPECT_EQ(move.cardsFreed, 2);  // the star and the wild card
    EXPECT_EQ(move.wildsFreed, 1);
    EXPECT_EQ(state->waste.value, 5);  // the star never becomes the waste card
    ASSERT_EQ(state->rows[1].size(), 0u);
    // The red 5 greys the layout again after the star's release unlocked the wild card;
    // wild cards are matched whatever their grey flag says.
    EXPECT_TRUE(At(*state, 2, 0).locked);
    EXPECT_TRUE(At(*state, 2, 0).IsFree());
}

TEST(ApplyPlay, StarChainThatRemovesALaterUnderCardDoesNotTouchItAgain) {
    // The played card lies on a star 10 pixels to its left (row 1) and a star 10 pixels to
    // its right (row 2); the left star also lies on the right one. Collecting the left star
    // collects the right one too, before the played card's own release reaches it.
    auto state = MakePosition({{0, 100, "5b"}, {1, 90, "S"}, {2, 110, "S"}}, "6b");
    ASSERT_EQ(At(*state, 0, 0).covers[Left], &At(*state, 1, 0));
    ASSERT_EQ(At(*state, 0, 0).covers[Right], &At(*state, 2, 0));
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.starsCollected, 2);
    EXPECT_EQ(move.cardsFreed, 2);
    EXPECT_EQ(state->NodeCount(), 0);
}

TEST(ApplyPlay, StarChainThroughTheCentreDoesNotTouchTheCollectedStarAgain) {
    // The played card lies on a star 10 pixels to its left that ends row 1, so the scan goes
    // on to the star in row 2 as its centre under-card; the left star lies on that star too
    // and takes over its centre cover entry. The centre star is collected first; collecting
    // the left star afterwards must leave the already collected star alone.
    auto state = MakePosition({{0, 100, "5b"}, {1, 90, "S"}, {2, 95, "S"}}, "6b");
    ASSERT_EQ(At(*state, 0, 0).covers[Left], &At(*state, 1, 0));
    ASSERT_EQ(At(*state, 0, 0).covers[Centre], &At(*state, 2, 0));
    ASSERT_EQ(At(*state, 1, 0).covers[Centre], &At(*state, 2, 0));
    Move move = Play(*state, 0, 0);
    EXPECT_EQ(move.starsCollected, 2);
    EXPECT_EQ(move.cardsFreed, 2);
    EXPECT_EQ(state->waste.value, 5);
    EXPECT_EQ(state->NodeCount(), 0);
}

TEST(UseStar, SpendsAStarAndUnlocksEverything) {
    struct StarCase {
        int starsBefore;
        int starsAfter;
        int pileValue;
        int lockedAfter;
    };
    const StarCase cases[] = {{2, 1, StarCard, 0}, {1, 0, NoCard, 0}, {0, 0, NoCard, 2}};
    for (const StarCase& c : cases) {
        auto state = MakePosition({{0, 100, "7b!"}, {1, 100, "8r!"}}, "6b", c.starsBefore);
        state->UseStar();
        EXPECT_EQ(state->starCount, c.starsAfter);
        EXPECT_EQ(state->starPile.value, c.pileValue);
        EXPECT_EQ(LockedCount(*state), c.lockedAfter);
    }
    auto state = MakePosition({{0, 100, "7b!"}}, "6b", 1);
    EXPECT_FALSE(IsPlayable(At(*state, 0, 0), state->waste));
    state->UseStar();
    EXPECT_TRUE(IsPlayable(At(*state, 0, 0), state->waste));
}

TEST(CardsData, ClearKeepsTheStockButtonFlag) {
    auto state = MakePosition({{0, 100, "7b"}}, "6b", 3);
    state->stockButtonVisible = true;
    state->Clear();
    EXPECT_EQ(state->NodeCount(), 0);
    EXPECT_EQ(state->waste.value, NoCard);
    EXPECT_EQ(state->waste.x, 300);
    EXPECT_EQ(state->starPile.value, NoCard);
    EXPECT_EQ(state->stock.value, NoCard);
    EXPECT_EQ(state->starCount, 0);
    EXPECT_TRUE(state->stockButtonVisible);
}

TEST(CardsData, CopyIsDeepAndRecomputesLinks) {
    auto state = MakePosition({{0, 120, "5b"}, {1, 100, "9b"}, {2, 95, "D"}}, "6b", 2);
    Move move;
    state->ApplyPlay(&At(*state, 0, 0), move);
    ASSERT_FALSE(At(*state, 1, 0).IsFree());  // the stale cover of the replaced link

    CardsData copy;
    copy.CopyFrom(*state);
    EXPECT_EQ(copy.waste, state->waste);
    EXPECT_EQ(copy.starPile, state->starPile);
    EXPECT_EQ(copy.stock, state->stock);
    EXPECT_EQ(copy.starCount, 2);
    ASSERT_EQ(copy.NodeCount(), 2);
    EXPECT_TRUE(At(copy, 1, 0).IsFree());
    EXPECT_EQ(At(copy, 1, 0).covers[Centre], &At(copy, 2, 0));
    EXPECT_NE(&At(copy, 1, 0), &At(*state, 1, 0));
    EXPECT_EQ(static_cast<const Card&>(At(copy, 2, 0)), static_cast<const Card&>(At(*state, 2, 0)));
}

TEST(CardsData, RemoveNodeIgnoresForeignNodes) {
    auto state = MakePosition({{0, 100, "5b"}, {0, 200, "6b"}}, "6b");
    CardNode stranger(ParseCard("5b"));
    state->RemoveNode(&stranger);
    EXPECT_EQ(state->NodeCount(), 2);
    state->RemoveNode(&At(*state, 0, 0));
    ASSERT_EQ(state->rows[0].size(), 1u);
    EXPECT_EQ(At(*state, 0, 0).value, 6);
}

}  // namespace

}  // namespace tarnwick
