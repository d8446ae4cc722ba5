#pragma once

#include <cstdint>

#include "game/CompactPlay.h"

namespace tarnwick {

// A position of the fast search: which cards of the layout remain, which are greyed and
// which count as free, the waste card as the rules see it, and the stars left.
//
// `free` is kept apart from the links because the search tests freedom on links that a play
// changed, not on links rebuilt from the remaining cards; the two differ after the link
// quirks (a stale left entry, a shared entry cleared by another card's removal).
struct CompactPosition {
    NodeMask present = 0;
    NodeMask locked = 0;  // only bits of present cards mean anything
    NodeMask free = 0;
    std::int32_t wasteValue = NoCard;
    bool wasteRed = false;
    std::int32_t starCount = 0;

    // Plays a free card onto the waste on a copy whose links are `links` (rebuilt from
    // present), as CardsData::ApplyPlay does, and returns the position the next level scans.
    CompactPosition AfterPlay(const CompactLayout& layout, const CoverLinks& links, int node,
                              PlayCounts& counts) const;
    // Spends a star on a copy with rebuilt links, as CardsData::UseStar does.
    CompactPosition AfterStar(const CoverLinks& links) const;
};

}  // namespace tarnwick
