#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"
#include "game/CardsData.h"

namespace tarnwick {

// A card placed at (x, y) with the panel position the reader records for it there: x * 0.3
// truncated, y - 48, or y - 118 for cards of the alternate layout.
Card CardOnTable(std::int32_t value, std::int32_t suit, std::int32_t x, std::int32_t y, bool locked,
                 bool alternate);

// Puts layout cards into rows the way the reader scans them: in the standard layout row r
// is the scan line y = 227 - 10 r; in the alternate layout the lines that hold a card
// become rows 0, 1, ... from the lowest line up. Within a row cards are in increasing x.
// The caller rebuilds the links.
void FillRows(CardsData& state, const std::vector<Card>& cards, bool alternate);

}  // namespace tarnwick
