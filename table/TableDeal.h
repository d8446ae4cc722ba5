#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"
#include "game/DealRules.h"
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

// How the table deals a layout: the game's known rules for its kind and number of cards.
DealRules TableDealRules(TableLayout layout);

// Deals deal number `seed`:
// 1. The deck in order (DeckModel::Cards), shuffled with DealRandom(seed).Shuffle.
// 2. The deck's star cards (black, red, black, ...; all black when the deck has no red
//    cards) go to places
//    that some other card covers at the start: with the same DealRandom, star k takes
//    entry Below(n) of the n covered places not yet taken, in layout order.
// 3. The other places take the deck's cards in layout order; the next cards form the stock.
//    Cards left over are not used in that deal.
TableDeal DealCards(std::uint64_t seed, TableLayout layout, const DealRules& rules);
// The table's deal: by the layout's own rules.
TableDeal DealCards(std::uint64_t seed, TableLayout layout);

}  // namespace tarnwick
