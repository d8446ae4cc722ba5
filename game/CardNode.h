#pragma once

#include <array>
#include <cstdint>

#include "game/Card.h"

namespace tarnwick {

// Link kinds, named from the covering card: covers[Left] is a card of a higher row lying
// 8 to 35 pixels to the left, covers[Centre] one within 7 pixels, covers[Right] one 8 to 35
// pixels to the right.
enum LinkKind { Left = 0, Centre = 1, Right = 2 };

// Horizontal distances, in game-area pixels, within which a card of a higher row lies under
// a card: up to CentreReach either way straight under it, SideMin to SideReach to a side.
inline constexpr int32_t CentreReach = 7;
inline constexpr int32_t SideMin = 8;
inline constexpr int32_t SideReach = 35;

// A card of the layout with its cover links. Links are paired: A.covers[k] is B exactly
// when B.coveredBy[k] is A, except for the stale entry that a replaced Left link leaves
// behind (see CardsData::RebuildLinks). A coveredBy entry is therefore only ever tested
// for emptiness and never followed.
struct CardNode : Card {
    std::array<CardNode*, 3> coveredBy{};
    std::array<CardNode*, 3> covers{};

    explicit CardNode(const Card& card) : Card(card) {}

    bool IsFree() const { return !coveredBy[Left] && !coveredBy[Centre] && !coveredBy[Right]; }
};

}  // namespace tarnwick
