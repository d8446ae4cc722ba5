#pragma once

#include <cstdint>

#include "game/Card.h"

namespace tarnwick::test {

// A card as a TableView shows it: what its face shows, where, and whether it is greyed.
inline Card Shown(std::int32_t value, std::int32_t suit, std::int32_t x, std::int32_t y,
                  bool locked = false) {
    Card card;
    card.value = value;
    card.suit = suit;
    card.x = x;
    card.y = y;
    card.locked = locked;
    return card;
}

}  // namespace tarnwick::test
