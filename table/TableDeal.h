#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"
#include "game/DeckModel.h"
#include "table/TableLayout.h"

namespace tarnwick {

// One layout card as dealt: its true face (value, suit, place) and whether it lies face down.
struct DealtCard {
    Card face;
    bool faceDown = false;
};

// The cards of one deal: the layout cards in the order of LayoutPlaces, and the stock,
// whose first card is dealt first.
struct TableDeal {
    TableLayout layout = TableLayout::Columns;
    std::vector<DealtCard> cards;
    std::vector<Card> stock;
};

// Numbered cards per value and colour in a deck; the alternate layout has black cards only
// and twice as many of them.
inline constexpr std::int32_t CopiesPerColour = 2;
inline constexpr std::int32_t WildCardsInDeck = 3;
inline constexpr std::int32_t StarsInLayout = 3;

// The deck the table deals a layout from.
DeckModel TableDeck(TableLayout layout);

// Deals deal number `seed`:
// 1. The deck in order: values 1 to 11, for each value two red then two black cards (four
//    black in the alternate layout); then the wild cards and the top card. Shuffled with
//    DealRandom(seed).Shuffle.
// 2. The star cards (black, red, black; all black in the alternate layout) go to places
//    that some other card covers at the start: with the same DealRandom, star k takes
//    entry Below(n) of the n covered places not yet taken, in layout order.
// 3. The other places take the deck's cards in layout order; the next cards form the stock.
//    Cards left over are not used in that deal.
TableDeal DealCards(std::uint64_t seed, TableLayout layout);

}  // namespace tarnwick
