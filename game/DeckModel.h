#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"

namespace tarnwick {

// What the game's deck holds, as far as a player may know it: the numbered cards 1 to 11 in
// both colours (black only in the alternate layout), the wild cards, the top card and the
// star cards hidden in the layout.
struct DeckModel {
    std::int32_t copiesPerColour = 2;  // per value; twice as many black ones when blackOnly
    bool blackOnly = false;
    std::int32_t wildCards = 3;
    std::int32_t topCards = 1;
    std::int32_t starsInLayout = 3;

    // The deck without the stars in order: values 1 to 11, for each value the red then the
    // black cards; then the wild cards and the top cards.
    std::vector<Card> Cards() const;
};

}  // namespace tarnwick
