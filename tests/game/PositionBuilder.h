#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "game/CardsData.h"

namespace tarnwick {

// Compact positions for tests. A card is written as its value followed by r (red) or b
// (black), or as W (wild), S (star), T (top card), D (face down); a trailing ! greys it.
// Examples: "7r", "11b!", "W", "D". Layout cards sit on the standard scan lines: row r at
// y = 227 - 10 r.
struct PlacedCard {
    int row;
    int x;
    std::string card;
};

Card ParseCard(const std::string& text, int x = 0, int y = 0);

std::unique_ptr<CardsData> MakePosition(std::initializer_list<PlacedCard> layout,
                                        const std::string& waste, int starCount = 0);

int RowY(int row);

}  // namespace tarnwick
