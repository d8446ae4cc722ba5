#include "game/CompactPosition.h"

namespace tarnwick {

namespace {

// The copy a play works on: the cards still present, the grey flags and the taken coveredBy
// entries, changed as RemoveNode and the releases change them.
struct PlayCopy {
    const CompactLayout& layout;
    const CoverLinks& links;
    NodeMask present;
    NodeMask locked;
    std::array<NodeMask, 3> coveredBy;
    PlayCounts& counts;

    void Play(int node);
    void Release(int node);
};

void PlayCopy::Play(int node) {
    const Card& card = layout.CardOf(node);
    if (card.value != StarCard) {
        counts.playedRed = counts.playedRed || card.IsRed();
        counts.playedEnd = counts.playedEnd || card.value == 1 || card.value == 11;
    }
    const std::array<std::uint8_t, 3>& under = links.covers[node];
    present &= ~Bit(node);
    for (int k = Left; k <= Right; ++k) {
        if (under[k] != NoNode && (present & Bit(under[k])) != 0) {
            coveredBy[k] &= ~Bit(under[k]);
        }
    }
    if (under[Centre] != NoNode && (present & Bit(under[Centre])) != 0) {
        Release(under[Centre]);
    }
    if (under[Left] != NoNode && (present & Bit(under[Left])) != 0 &&
        (coveredBy[Right] & Bit(under[Left])) == 0) {
        Release(under[Left]);
    }
    if (under[Right] != NoNode && (present & Bit(under[Right])) != 0 &&
        (coveredBy[Left] & Bit(under[Right])) == 0) {
        Release(under[Right]);
    }
}

void PlayCopy::Release(int node) {
    const NodeMask bit = Bit(node);
    locked &= ~bit;
    ++counts.cardsFreed;
    if ((layout.FaceDownMask() & bit) != 0) {
        ++counts.faceDownFreed;
    } else if ((layout.RedMask() & bit) != 0) {
        ++counts.redFreed;
    }
    if ((layout.WildMask() & bit) != 0) {
        ++counts.wildsFreed;
    }
    if ((layout.StarMask() & bit) != 0 &&
        ((coveredBy[Left] | coveredBy[Centre] | coveredBy[Right]) & bit) == 0) {
        ++counts.starsCollected;
        Play(node);
    }
}

}  // namespace

CompactPosition CompactPosition::AfterPlay(const CompactLayout& layout, const CoverLinks& links,
                                           int node, PlayCounts& counts) const {
    PlayCopy copy{layout, links, present, locked, links.coveredBy, counts};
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
