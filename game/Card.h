#pragma once

#include <cstdint>

namespace tarnwick {

// Value codes of a card as the screen reader reports them. Codes 1 to 11 are the numbered
// cards; there is no wrap-around between 1 and 14.
enum CardValue : int32_t {
    FaceDown = 0,
    StarCard = 12,
    WildCard = 13,
    TopCard = 14,
    NoCard = 103,
};

// Suit codes the reader produces. Every rule only asks whether a card is red.
enum CardSuit : int32_t {
    RedSuit = 1,
    BlackSuit = 4,
};

// One card as recognised on the game area, copied field by field.
struct Card {
    int32_t value = 0;
    int32_t suit = 0;
    int32_t x = 0;  // game-area point at which the card was recognised
    int32_t y = 0;
    int32_t panelX = 0;  // where the hint panel draws the card
    int32_t panelY = 0;
    bool locked = false;  // face shown greyed: not playable by the rank rule

    bool IsRed() const { return suit == 1 || suit == 2; }

    friend bool operator==(const Card&, const Card&) = default;
};

}  // namespace tarnwick
