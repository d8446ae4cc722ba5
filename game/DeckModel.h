#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"

namespace tarnwick {

// What the game's deck holds, as far as a player may know it: the numbered cards 1 to 11,
// so many red and so many black ones of each value, the wild cards, the top card and the
// star cards hidden in the layout. The defaults are the standard deck: every red card played
// greys the whole layout until a wild card or a star frees it, so a deck with as many red as
// black cards leaves almost no deal that can be cleared; one red card in four, five wild
// cards and five stars make most deals clearable by perfect play and many by good play.
struct DeckModel {
    std::int32_t redPerValue = 1;
    std::int32_t blackPerValue = 3;
    std::int32_t wildCards = 5;
    std::int32_t topCards = 1;
    std::int32_t starsInLayout = 5;

    // The deck without the stars in order: values 1 to 11, for each value the red then the
    // black cards; then the wild cards and the top cards.
    std::vector<Card> Cards() const;
};

// The decks the game deals from, as far as the assistant knows them (the practice table
// deals from exactly these): one for the standard layouts, one with black cards only for the
// alternate layout.
DeckModel StandardDeck();
DeckModel AlternateDeck();

}  // namespace tarnwick
