/*
 * Decides whether a card can go on the waste and lists such cards as moves.
 */
#include "game/PlayRules.h"

namespace tarnwick {

bool IsPlayable(const CardNode& node, const Card& waste) {
    if (!node.IsFree() || node.value == FaceDown) {
        return false;
    }
    if (node.value == WildCard && waste.value == WildCard) {
        return false;
    }
    // Ranks do not wrap around: a waste of 7 takes a 6 or an 8.
    const bool neighbour = waste.value == node.value + 1 || waste.value == node.value - 1;
    return (!node.locked && neighbour) || waste.value == WildCard || node.value == WildCard;
}

// Entries already in moves count towards the result, so pass an empty array to learn how many
// plays are open.
size_t ListPlayableMoves(const CardsData& state, std::vector<Move>& moves) {
    for (int r = 0; r < CardsData::MaxRows; ++r) {
        const CardsData::Row& row = state.rows[r];
        for (size_t i = 0; i < row.size(); ++i) {
            if (IsPlayable(*row[i], state.waste)) {
                moves.push_back(CardMove(*row[i], r, static_cast<int32_t>(i)));
            }
        }
    }
    return moves.size();
}

}  // namespace tarnwick
