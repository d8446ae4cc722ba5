/*
 * Deals tables from fixed seeds and checks the result at three depths: the random number
 * generator, one pinned deal, and the rules kept in each layout. Cards are compared as short
 * strings such as "11r", which also serve as keys when the dealt cards are counted against the
 * layout's deck. The last test then puts the dealt cards into a CardsData and rebuilds its links,
 * because whether a star lies free is known only once the links exist.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "game/CardsData.h"
#include "table/DealRandom.h"
#include "table/TableCards.h"
#include "table/TableDeal.h"

namespace tarnwick {

namespace {

// The value followed by r or b, so 12 in a black suit is "12b". DeckCount takes these strings
// apart again, so the two have to change together.
std::string Text(const Card& card) {
    return std::to_string(card.value) + (card.IsRed() ? "r" : "b");
}

// Each card is followed by a space, the last one too, which the pinned prefix below counts on.
std::string StockText(const TableDeal& deal) {
    std::string text;
    for (const Card& card : deal.stock) {
        text += Text(card) + " ";
    }
    return text;
}

// How often a card is in the deck before the stars are added.
int DeckCount(const std::string& text, const DeckModel& deck) {
    // Wild and top cards have their own counts in the deck, so they must be caught before the
    // general black count.
    if (text == "13b") {
        return deck.wildCards;
    }
    if (text == "14b") {
        return deck.topCards;
    }
    return text.ends_with("r") ? deck.redPerValue : deck.blackPerValue;
}

TEST(DealRandom, IsSplitMix64) {
    // The generator's published first outputs for seed 0: a changed generator deals other
    // cards for every seed.
    DealRandom random(0);
    EXPECT_EQ(random.Next(), 0xE220A8397B1DCDAFULL);
    EXPECT_EQ(random.Next(), 0x6E789E6AA1B965F4ULL);
}

TEST(DealRandom, BelowStaysInRangeAndReachesEveryValue) {
    DealRandom random(7);
    std::map<std::uint32_t, int> seen;
    // The seed is fixed, so these 600 draws, about 100 for each value, come out the same on each
    // run.
    for (int i = 0; i < 600; ++i) {
        const std::uint32_t value = random.Below(6);
        ASSERT_LT(value, 6u);
        ++seen[value];
    }
    EXPECT_EQ(seen.size(), 6u);
    // Below(0) has no value to choose from and still gives 0.
    EXPECT_EQ(random.Below(0), 0u);
    EXPECT_EQ(random.Below(1), 0u);
}

TEST(DealCards, SeedOneDealsTheSameCardsEverywhere) {
    // Pinned so that deal N stays deal N across compilers, libraries and changes.
    const TableDeal deal = DealCards(1, TableLayout::Columns);
    std::string layout;
    for (size_t i = 0; i < 6; ++i) {
        layout += Text(deal.cards[i].face) + (deal.cards[i].faceDown ? "? " : " ");
    }
    EXPECT_EQ(layout, "12b? 1r? 11r? 11b? 9b? 7b? ");
    // Fourteen characters are exactly four cards: 3 + 3 + 4 + 4 with their spaces.
    EXPECT_EQ(StockText(deal).substr(0, 14), "1b 4b 13b 13b ");
}

TEST(DealCards, EveryLayoutGetsAFullDeckWithStarsUnderOtherCards) {
    for (TableLayout layout : AllTableLayouts) {
        SCOPED_TRACE(std::string(TableLayoutName(layout)));
        const bool alternate = layout == TableLayout::Alternate;
        for (std::uint64_t seed : {1u, 2u, 99u}) {
            const TableDeal deal = DealCards(seed, layout);
            ASSERT_EQ(deal.cards.size(), LayoutPlaces(layout).size());
            EXPECT_EQ(deal.stock.size(), static_cast<size_t>(TableDealRules(layout).stockSize));

            std::vector<Card> placed;
            std::map<std::string, int> counts;
            int stars = 0;
            for (const DealtCard& dealt : deal.cards) {
                placed.push_back(dealt.face);
                stars += dealt.face.value == StarCard ? 1 : 0;
                // Stars are added on top of the deck, so they are counted apart and checked
                // against starsInLayout.
                if (dealt.face.value != StarCard) {
                    ++counts[Text(dealt.face)];
                }
                EXPECT_TRUE(dealt.face.value >= 1 && dealt.face.value <= TopCard);
                if (alternate) {
                    EXPECT_FALSE(dealt.face.IsRed()) << "the alternate layout is read black only";
                }
            }
            for (const Card& card : deal.stock) {
                EXPECT_NE(card.value, StarCard) << "a star never reaches the waste";
                ++counts[Text(card)];
            }
            EXPECT_EQ(stars, TableDealRules(layout).deck.starsInLayout);
            // An upper limit: a deck with cards left undealt passes too.
            for (const auto& [text, count] : counts) {
                EXPECT_LE(count, DeckCount(text, TableDealRules(layout).deck)) << text;
            }

            CardsData state;
            FillRows(state, placed, alternate);
            // The links have to be rebuilt after the rows are filled and before IsFree is asked.
            state.RebuildLinks();
            for (const auto& row : state.rows) {
                for (const auto& node : row) {
                    if (node->IsFree()) {
                        EXPECT_NE(node->value, StarCard) << "a free star would be collected";
                    }
                }
            }
        }
        EXPECT_EQ(StockText(DealCards(5, layout)), StockText(DealCards(5, layout)));
        EXPECT_NE(StockText(DealCards(5, layout)), StockText(DealCards(6, layout)));
    }
}

}  // namespace

}  // namespace tarnwick
