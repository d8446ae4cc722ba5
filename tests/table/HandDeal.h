#pragma once

#include <initializer_list>
#include <string>

#include "table/TableDeal.h"

namespace tarnwick {

// A deal written out for a test. Layout cards are written as in PositionBuilder.h, on the
// standard scan lines (row r at y = 227 - 10 r); "?7r" is a card dealt face down that
// hides a red 7. Stock cards are dealt in the order given; the first opens the waste.
struct HandCard {
    int row;
    int x;
    std::string card;
};

TableDeal HandDeal(std::initializer_list<HandCard> layout,
                   std::initializer_list<std::string> stock);

}  // namespace tarnwick
