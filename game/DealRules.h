#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "game/DeckModel.h"

namespace tarnwick {

// How the game deals a layout: the deck and how many cards go to the stock, the first of
// which opens the waste when the game starts.
struct DealRules {
    DeckModel deck;
    std::int32_t stockSize = 16;
};

// One deal the game is known to make: its layout's kind and number of cards, and its rules.
struct KnownDeal {
    std::int32_t layoutCards = 0;
    bool alternateLayout = false;
    DealRules rules;
};

// Every deal the game is known to make.
const std::vector<KnownDeal>& KnownDeals();

// The rules of the deals the game is known to make, told apart by what the first look at a
// new game shows: the kind of layout and its number of cards. The practice table deals by
// exactly these. Nothing for a layout the game is not known to deal.
std::optional<DealRules> KnownDealRules(std::int32_t layoutCards, bool alternateLayout);

}  // namespace tarnwick
