/*
 * Checks the rules of the practice game by playing short hand-written deals: greying and stars,
 * turning cards up, undo, scoring and refused moves. Start builds a game and opens the waste with
 * the first stock card; after that the tests act through Play, DealFromStock, SpendStar and Undo
 * and look at the layout through At. Cards are named by row and x, and a higher row at the same x
 * lies under a lower one. Each test has its own game, so no state passes between them.
 */
#include <gtest/gtest.h>

#include "game/PlayRules.h"
#include "table/PracticeGame.h"
#include "table/TableGeometry.h"
#include "tests/table/HandDeal.h"

namespace tarnwick {

namespace {

// The node at (x, row) of a game, or null.
const CardNode* At(const PracticeGame& game, int row, int x) {
    for (const auto& node : game.Cards().rows[row]) {
        if (node->x == x) {
            return node.get();
        }
    }
    // A played or collected card has left its row, so null is also how a test sees that it is
    // gone.
    return nullptr;
}

// Opens the waste and checks it worked.
std::unique_ptr<PracticeGame> Start(const TableDeal& deal) {
    // Opening uses up the first stock card: a deal with three leaves two to deal.
    auto game = std::make_unique<PracticeGame>(deal);
    Card dealt;
    EXPECT_TRUE(game->OpenWaste(dealt));
    return game;
}

// If no card lies there, Play gets null and refuses, so a wrong position shows up as a failed
// play.
bool Play(PracticeGame& game, int row, int x) {
    Card played;
    return game.Play(At(game, row, x), played);
}

TEST(PracticeGame, RedPlayGreysTheLayoutAndAStarUngreysIt) {
    // The red 5 goes on the 6 and uncovers the 8; the 9 lies free beside them from the start.
    auto game = Start(HandDeal({{0, 113, "5r"}, {2, 113, "8b"}, {0, 170, "9b"}}, {"6b"}));
    EXPECT_FALSE(game->StarPileActive()) << "nothing greyed: a star would change nothing";
    ASSERT_TRUE(Play(*game, 0, 113));
    EXPECT_TRUE(At(*game, 2, 113)->locked) << "released, then greyed by the red play";
    EXPECT_TRUE(At(*game, 0, 170)->locked);
    EXPECT_FALSE(Play(*game, 0, 170)) << "a greyed card does not follow the rank rule";

    ASSERT_TRUE(game->StarPileActive());
    ASSERT_TRUE(game->SpendStar());
    EXPECT_EQ(game->Cards().starCount, PracticeGame::StartingStars - 1);
    EXPECT_FALSE(At(*game, 2, 113)->locked);
    EXPECT_FALSE(At(*game, 0, 170)->locked);
    EXPECT_FALSE(game->SpendStar()) << "nothing greyed any more";
}

TEST(PracticeGame, WildPlayUngreysAndBlackPlayKeepsLocks) {
    // The wild card and the 4 are both greyed by the red 5. The 2 lies under the 4 and shows what
    // a black play does to the card it uncovers.
    auto game =
        Start(HandDeal({{0, 113, "5r"}, {0, 170, "W"}, {0, 227, "4b"}, {2, 227, "2b"}}, {"6b"}));
    ASSERT_TRUE(Play(*game, 0, 113));
    ASSERT_TRUE(At(*game, 0, 227)->locked);
    ASSERT_TRUE(Play(*game, 0, 170)) << "a wild card plays on anything, greyed or not";
    EXPECT_FALSE(At(*game, 0, 227)->locked);
    ASSERT_TRUE(Play(*game, 0, 227)) << "anything plays on a wild waste card";
    EXPECT_EQ(game->Cards().waste.value, 4);
    EXPECT_FALSE(At(*game, 2, 227)->locked) << "a black play changes no lock";
}

TEST(PracticeGame, UncoveredFaceDownCardTurnsUpWithTheLockOfThePlay) {
    // Two columns, each with a face-down card under its front card. Only the right one is played,
    // the 3 on the 4, so only its 9 may turn up.
    auto game =
        Start(HandDeal({{0, 113, "5r"}, {2, 113, "?7b"}, {0, 170, "3b"}, {2, 170, "?9r"}}, {"4b"}));
    ASSERT_EQ(At(*game, 2, 113)->value, FaceDown);
    ASSERT_TRUE(Play(*game, 0, 170));
    const CardNode* turned = At(*game, 2, 170);
    EXPECT_EQ(turned->value, 9);
    EXPECT_TRUE(turned->IsRed());
    // The 3 was black, so the turned card stays playable although it is red itself: the colour of
    // the card played decides, not that of the card turned.
    EXPECT_FALSE(turned->locked);
    EXPECT_EQ(At(*game, 2, 113)->value, FaceDown) << "still covered";
}

TEST(PracticeGame, TurnedUpRedPlayGreysTheTurnedCard) {
    // Two effects meet in one play: the 5 uncovers the 7, and being red it must also grey the card
    // that has only just turned up.
    auto game = Start(HandDeal({{0, 113, "5r"}, {2, 113, "?7b"}}, {"6b"}));
    ASSERT_TRUE(Play(*game, 0, 113));
    const CardNode* turned = At(*game, 2, 113);
    EXPECT_EQ(turned->value, 7);
    EXPECT_TRUE(turned->locked) << "the model greys every card after a red play";
}

TEST(PracticeGame, TurnedUpStarIsCollectedAndReleasesWhatLiesUnderIt) {
    // One play sets off a chain: the 5 leaves, the star under it turns up and is collected, and
    // that uncovers the 9.
    auto game = Start(HandDeal({{0, 113, "5b"}, {2, 113, "?S"}, {4, 113, "?9r"}}, {"6b"}));
    ASSERT_TRUE(Play(*game, 0, 113));
    EXPECT_EQ(game->Cards().starCount, PracticeGame::StartingStars + 1);
    EXPECT_EQ(At(*game, 2, 113), nullptr) << "the star left the layout";
    const CardNode* under = At(*game, 4, 113);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->value, 9) << "the card under the star turned up";
    EXPECT_EQ(game->Cards().waste.value, 5) << "a star never becomes the waste card";
    // 1 point for the first card of the run, plus the star's own points; collecting does not count
    // as a step of the run.
    EXPECT_EQ(game->Score(), 1 + PracticeGame::StarPoints);
}

TEST(PracticeGame, StarPileHoldsAtMostFiveStars) {
    // Four stars lie one under another, so the single play of the 5 releases them in turn until
    // the 7 lies free.
    auto game = Start(HandDeal({{0, 113, "5b"},
                                {2, 113, "S"},
                                {4, 113, "S"},
                                {6, 113, "S"},
                                {8, 113, "S"},
                                {10, 113, "7b"}},
                               {"6b"}));
    ASSERT_TRUE(Play(*game, 0, 113));
    EXPECT_EQ(game->Cards().starCount, TableGeometry::MaxStars);
    EXPECT_EQ(game->Score(), 1 + 4 * PracticeGame::StarPoints) << "every star still scores";
    EXPECT_EQ(At(*game, 10, 113)->value, 7);
}

TEST(PracticeGame, UndoRestoresTheStateBeforeTheLastAction) {
    auto game =
        Start(HandDeal({{0, 113, "5r"}, {2, 113, "?7b"}, {0, 170, "9b"}}, {"6b", "8b", "2b"}));
    // This play changes everything undo has to bring back: the 5 leaves, the 7 turns up, the 9 is
    // greyed, and waste and score change.
    ASSERT_TRUE(Play(*game, 0, 113));
    ASSERT_TRUE(game->CanUndo());
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(At(*game, 0, 113)->value, 5);
    EXPECT_EQ(At(*game, 2, 113)->value, FaceDown) << "the turned card is face down again";
    EXPECT_FALSE(At(*game, 0, 170)->locked);
    EXPECT_EQ(game->Cards().waste.value, 6);
    EXPECT_EQ(game->Score(), 0);
    EXPECT_FALSE(game->CanUndo()) << "one action can be undone";
    EXPECT_FALSE(game->Undo());

    Card dealt;
    // Shows that a deal can be undone just like a play. Of three stock cards one opened the waste
    // and one is dealt here, so 1 is left and undo makes it 2 again.
    ASSERT_TRUE(game->DealFromStock(dealt));
    EXPECT_EQ(game->Cards().waste.value, 8);
    EXPECT_EQ(game->StockLeft(), 1);
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Cards().waste.value, 6);
    EXPECT_EQ(game->StockLeft(), 2);
    EXPECT_EQ(game->Cards().stock.value, FaceDown);

    ASSERT_TRUE(Play(*game, 0, 113));
    ASSERT_TRUE(game->SpendStar());
    // Takes back only the star: the pile is full again and the greying returns, while the red 5
    // played before it stays played.
    ASSERT_TRUE(game->Undo());
    EXPECT_EQ(game->Cards().starCount, PracticeGame::StartingStars);
    EXPECT_TRUE(At(*game, 0, 170)->locked);
}

TEST(PracticeGame, RunsScoreAndADealEndsTheRun) {
    // The 5, 4 and 3 follow on from the 6 as one run; the 9 fits only once the 10 has been dealt.
    auto game = Start(HandDeal({{0, 113, "5b"}, {0, 170, "4b"}, {0, 227, "3b"}, {0, 284, "9b"}},
                               {"6b", "10b", "9b"}));
    ASSERT_TRUE(Play(*game, 0, 113));
    ASSERT_TRUE(Play(*game, 0, 170));
    ASSERT_TRUE(Play(*game, 0, 227));
    EXPECT_EQ(game->Score(), 1 + 2 + 3);
    Card dealt;
    ASSERT_TRUE(game->DealFromStock(dealt));
    EXPECT_EQ(dealt.value, 10);
    ASSERT_TRUE(Play(*game, 0, 284));
    // The deal ended the run, so the 9 counts 1 again and not 4, for 7 points in all.
    EXPECT_EQ(game->Score(), 1 + 2 + 3 + 1);
    ASSERT_TRUE(game->IsCleared());
    // One of the three stock cards is still undealt when the layout is cleared, hence a single
    // stock card bonus.
    EXPECT_EQ(game->FinalScore(), 7 + PracticeGame::ClearBonus + 1 * PracticeGame::StockCardBonus);
}

TEST(PracticeGame, RefusesWhatTheRulesRefuse) {
    // The 5 would fit the 6 by rank, so only the 9 lying on it can be the reason it is refused.
    auto game = Start(HandDeal({{0, 113, "9b"}, {2, 113, "5b"}, {2, 170, "?4b"}}, {"6b"}));
    Card played;
    EXPECT_FALSE(game->Play(At(*game, 2, 113), played)) << "covered";
    EXPECT_FALSE(game->Play(At(*game, 2, 170), played)) << "face down";
    EXPECT_FALSE(game->Play(At(*game, 0, 113), played)) << "not a neighbour of 6";
    EXPECT_FALSE(game->Play(nullptr, played));
    EXPECT_FALSE(game->CanUndo()) << "refused actions leave nothing to undo";
    // The only stock card opened the waste, so there is nothing left to deal either.
    EXPECT_TRUE(game->IsStuck()) << "no play, no stock, no greyed card";
    // No card was played, so the final score is the minimum.
    EXPECT_EQ(game->FinalScore(), PracticeGame::MinimumScore);
}

}  // namespace

}  // namespace tarnwick
