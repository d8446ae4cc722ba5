/*
 * Checks that sampled deals stay within the deck they are drawn from. A position and a DeckModel
 * go into a DealSampler, whose samples are compared with the deck face by face or by stock size.
 * The random state passes by reference from one draw to the next, so a fixed start repeats the
 * same run while successive samples may still differ.
 */
#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "game/DealSampler.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

using FaceCount = std::map<std::pair<std::int32_t, bool>, int>;

// Wild and top cards get false for red whatever their suit, so both suits share one count; red and
// black 5s stay apart as {5, true} and {5, false}.
std::pair<std::int32_t, bool> FaceKey(const Card& card) {
    const bool colourless = card.value == WildCard || card.value == TopCard;
    return {card.value, !colourless && card.IsRed()};
}

FaceCount CountFaces(const std::vector<Card>& cards) {
    FaceCount count;
    for (const Card& card : cards) {
        ++count[FaceKey(card)];
    }
    return count;
}

TEST(DealSampler, DealsOnlyWhatTheDeckHoldsBesidesTheCardsShown) {
    // A deck with two 5s of each colour and three stars. Both red 5s shown (one as the
    // waste): no sample may deal another red 5 or more than the deck's black ones. One star
    // collected beyond the two the pile starts with leaves two of the deck's three to hide
    // under the four face-down cards.
    const auto position = MakePosition({{0, 113, "5r"},
                                        {0, 170, "5b"},
                                        {0, 227, "W"},
                                        {2, 113, "D"},
                                        {2, 170, "D"},
                                        {2, 227, "D"},
                                        {4, 170, "D"}},
                                       "5r", 3);
    DeckModel deck;
    deck.redPerValue = 2;
    deck.blackPerValue = 2;
    deck.starsInLayout = 3;
    const DealSampler sampler(*position, deck, 2, 12);
    ASSERT_EQ(sampler.StockCount(), 12);
    const FaceCount inDeck = CountFaces(deck.Cards());
    std::uint64_t random = 42;
    std::map<int, int> starsAt;
    for (int s = 0; s < 300; ++s) {
        const SampledDeal deal = sampler.Sample(random);
        ASSERT_EQ(deal.faces.size(), 7u);
        ASSERT_EQ(deal.stock.size(), 12u);
        int stars = 0;
        // Shown cards and the waste use up the deck too: the red 5 at place 0 and the red 5 waste
        // already make two, so one more anywhere would exceed the deck's two.
        std::vector<Card> dealt = deal.stock;
        dealt.push_back(position->waste);
        for (std::size_t i = 0; i < deal.faces.size(); ++i) {
            const Card& face = deal.faces[i];
            EXPECT_NE(face.value, FaceDown);
            if (i < 3) {
                EXPECT_EQ(face.value, std::vector<int>({5, 5, WildCard})[i]) << "a shown card";
            }
            if (face.value == StarCard) {
                ++stars;
                ++starsAt[static_cast<int>(i)];
            } else {
                dealt.push_back(face);
            }
        }
        EXPECT_EQ(stars, 2);
        // at throws for a face the deck does not hold at all, so such a face fails the test as
        // well.
        for (const auto& [key, count] : CountFaces(dealt)) {
            EXPECT_LE(count, inDeck.at(key)) << "value " << key.first << " red " << key.second;
        }
    }
    // count leaves the map as it is; reading with [] would add places 0 to 2 and spoil the size
    // check below.
    EXPECT_EQ(starsAt.count(0) + starsAt.count(1) + starsAt.count(2), 0u);
    EXPECT_EQ(starsAt.size(), 4u) << "every face-down place may hide a star";
}

TEST(DealSampler, AStockLargerThanTheDeckLeftIsCut) {
    const auto position = MakePosition({{0, 113, "D"}}, "3b");
    DeckModel deck;
    // One red and one black of 11 values make the 22 numbered cards; with wild, top and star cards
    // at zero, nothing else can fill the stock.
    deck.redPerValue = 1;
    deck.blackPerValue = 1;
    deck.wildCards = 0;
    deck.topCards = 0;
    deck.starsInLayout = 0;
    // 22 numbered cards less the waste: one for the face-down card, twenty for the stock.
    const DealSampler sampler(*position, deck, 2, 100);
    EXPECT_EQ(sampler.StockCount(), 20);
    std::uint64_t random = 1;
    EXPECT_EQ(sampler.Sample(random).stock.size(), 20u);
    EXPECT_EQ(sampler.Sample(random, 7).stock.size(), 7u) << "a smaller stock asked for";
    EXPECT_EQ(sampler.Sample(random, 30).stock.size(), 20u) << "never more than the deck left";
}

TEST(DealSampler, DrawsCountsWithinTheirBoundsAndNothingForAKnownCount) {
    struct Case {
        std::int32_t low;
        std::int32_t high;
    };
    for (const Case c : {Case{3, 3}, Case{0, 1}, Case{1, 15}}) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high);
        std::uint64_t random = 9;
        std::map<std::int32_t, int> seen;
        for (int draw = 0; draw < 400; ++draw) {
            ++seen[DealSampler::DrawBetween(random, c.low, c.high)];
        }
        // The map is ordered by key, so its ends are the smallest and largest draws. With both at
        // the bounds, the size check rules out gaps: 1 to 15 needs 15 different values.
        EXPECT_EQ(seen.begin()->first, c.low);
        EXPECT_EQ(seen.rbegin()->first, c.high);
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(c.high - c.low + 1)) << "each may come";
        if (c.low == c.high) {
            EXPECT_EQ(random, 9u) << "a known count leaves the stream, and so the samples, alone";
        }
    }
}

}  // namespace

}  // namespace tarnwick
