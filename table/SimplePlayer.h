#pragma once

#include <optional>

#include "platform/Geometry.h"
#include "table/PracticeTable.h"

namespace tarnwick {

// A plain deterministic player for pictures, demonstrations and tests. On the board at rest
// it plays the first playable card (rows from the bottom up, left to right, the order of
// ListPlayableMoves), else spends a star, else deals from the stock (the alternate layout
// deals by itself), else presses the stock button; it answers the dialog with OK and the play-again
// screen with its button. Gives the game-area pixel to click, at the places the assistant clicks,
// or nothing when there is nothing to do.
std::optional<Point> SimplePlayerPixel(const PracticeTable& table);

}  // namespace tarnwick
