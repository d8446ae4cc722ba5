#include "game/CompactPosition.h"

#include "game/CompactPlay.h"

namespace tarnwick {

CompactPosition CompactPosition::AfterPlay(const CompactLayout& layout, const CoverLinks& links,
                                           int node, PlayCounts& counts) const {
    CompactPlay copy{layout, links, layout.StarMask(), present, locked, links.coveredBy, counts};
    copy.Play(node);

    CompactPosition next = *this;
    next.present = copy.present;
    next.free =
        copy.present & ~(copy.coveredBy[Left] | copy.coveredBy[Centre] | copy.coveredBy[Right]);
    const Card& played = layout.CardOf(node);
    if (played.value != StarCard) {
        next.wasteValue = played.value;
        next.wasteRed = played.IsRed();
    }
    // The lock rule runs after every collected star too, always on the same waste card, so
    // only its last run counts.
    if (next.wasteValue == WildCard) {
        next.locked = 0;
    } else if (next.wasteRed) {
        next.locked = ~NodeMask{0};
    } else {
        next.locked = copy.locked;
    }
    return next;
}

CompactPosition CompactPosition::AfterStar(const CoverLinks& links) const {
    CompactPosition next = *this;
    next.starCount -= 1;
    next.locked = 0;
    next.free = present & ~links.Covered();
    return next;
}

}  // namespace tarnwick
