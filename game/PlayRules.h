#pragma once

#include <vector>

#include "game/Card.h"
#include "game/CardNode.h"
#include "game/CardsData.h"
#include "game/Move.h"

namespace tarnwick {

// The play rule: a free face-up node goes on the waste when it is a rank neighbour of the
// waste card and not greyed, or when either card is wild (but never wild on wild).
bool IsPlayable(const CardNode& node, const Card& waste);

// Appends a card move for every playable node, rows 0 to 39 and within a row in order, and
// returns the array's new size.
size_t ListPlayableMoves(const CardsData& state, std::vector<Move>& moves);

}  // namespace tarnwick
