/*
 * Checks that a cloned practice game carries the whole state, hidden cards included, and that
 * playing on in the clone leaves the first game as it was.
 */
#include <gtest/gtest.h>

#include "table/PracticeGame.h"
#include "tests/table/HandDeal.h"

namespace tarnwick {

namespace {

// Takes the card by its index within the row, so an index can shift once a card of that row has
// been played.
bool PlayAt(PracticeGame& game, int row, int index) {
    Card played;
    return game.Play(game.Cards().rows[row][index].get(), played);
}

}  // namespace

TEST(PracticeGameClone, CarriesHiddenFacesStockAndRunAndStaysApart) {
    PracticeGame game(HandDeal({{0, 113, "4b"}, {2, 113, "?7r"}, {0, 170, "5b"}}, {"6b", "9b"}));
    Card dealt;
    ASSERT_TRUE(game.OpenWaste(dealt));
    ASSERT_TRUE(PlayAt(game, 0, 1)) << "the 5 on the 6";

    const auto clone = game.Clone();
    EXPECT_EQ(clone->Score(), game.Score());
    EXPECT_EQ(clone->Run(), 1);
    EXPECT_EQ(clone->StockLeft(), 1);
    EXPECT_FALSE(clone->CanUndo());

    // The 4 is now the only card of row 0; playing it uncovers the face-down 7 behind it.
    ASSERT_TRUE(PlayAt(*clone, 0, 0)) << "the 4 on the 5";
    ASSERT_EQ(clone->Cards().rows[2].size(), 1u);
    EXPECT_EQ(clone->Cards().rows[2][0]->value, 7) << "the hidden face came along";
    // The clone goes on with the run: 1 point for the 5 played before cloning, 2 for the 4.
    EXPECT_EQ(clone->Score(), 1 + 2);
    EXPECT_EQ(game.Cards().NodeCount(), 2) << "the original is untouched";
    EXPECT_EQ(game.Cards().rows[2][0]->value, FaceDown);

    Card last;
    ASSERT_TRUE(clone->DealFromStock(last));
    EXPECT_EQ(last.value, 9);
    EXPECT_EQ(game.StockLeft(), 1);
}

}  // namespace tarnwick
