/*
 * Expands a deck's counts into a list with one entry per copy. The standard deck gives 11 * (1 +
 * 3) + 5 + 1 = 50 cards, the alternate one 11 * 4 + 3 + 1 = 48. Stars are not in the list;
 * DealSampler places them from starsInLayout.
 */
#include "game/DeckModel.h"

namespace tarnwick {

namespace {

constexpr std::int32_t HighestNumber = 11;

Card Face(std::int32_t value, std::int32_t suit) {
    Card card;
    card.value = value;
    card.suit = suit;
    return card;
}

}  // namespace

std::vector<Card> DeckModel::Cards() const {
    std::vector<Card> deck;
    for (std::int32_t value = 1; value <= HighestNumber; ++value) {
        for (std::int32_t copy = 0; copy < redPerValue + blackPerValue; ++copy) {
            deck.push_back(Face(value, copy < redPerValue ? RedSuit : BlackSuit));
        }
    }
    for (std::int32_t i = 0; i < wildCards; ++i) {
        deck.push_back(Face(WildCard, BlackSuit));
    }
    for (std::int32_t i = 0; i < topCards; ++i) {
        deck.push_back(Face(TopCard, BlackSuit));
    }
    return deck;
}

DeckModel StandardDeck() {
    return {};
}

DeckModel AlternateDeck() {
    // topCards keeps its default of 1.
    DeckModel deck;
    deck.redPerValue = 0;
    deck.blackPerValue = 4;
    deck.wildCards = 3;
    deck.starsInLayout = 3;
    return deck;
}

}  // namespace tarnwick
