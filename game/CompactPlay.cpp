/*
 * Plays one card on a mask-encoded position and follows what that sets off. Play takes the card
 * out of present, clears the cover entries it held and hands its uncovered under-cards to Release,
 * which calls Play again for a star with no cover left. Each Play removes a present card, so the
 * recursion ends.
 */
#include "game/CompactPlay.h"

namespace tarnwick {

void CompactPlay::Play(int node) {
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
    // A star released just above may have removed this card through Play, so present is tested
    // again. A Right entry still taken holds the card back.
    if (under[Left] != NoNode && (present & Bit(under[Left])) != 0 &&
        (coveredBy[Right] & Bit(under[Left])) == 0) {
        Release(under[Left]);
    }
    if (under[Right] != NoNode && (present & Bit(under[Right])) != 0 &&
        (coveredBy[Left] & Bit(under[Right])) == 0) {
        Release(under[Right]);
    }
}

void CompactPlay::Release(int node) {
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
    if ((stars & bit) != 0 &&
        ((coveredBy[Left] | coveredBy[Centre] | coveredBy[Right]) & bit) == 0) {
        ++counts.starsCollected;
        Play(node);
    }
}

}  // namespace tarnwick
