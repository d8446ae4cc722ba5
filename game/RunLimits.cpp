#include "game/RunLimits.h"

#include <algorithm>
#include <array>
#include <bit>

namespace tarnwick {

namespace RunLimits {

namespace {

std::uint32_t ValueBit(std::int32_t value) {
    return value >= 0 && value < 32 ? 1u << value : 0;
}

// The cards lying on each card of the position. A card is freed only by playing every card
// that lies on it now: cards only leave, so no card comes to lie on it and none stops lying
// on it while it stays. (A left under-card whose link a later one replaced is missing here:
// it then looks free sooner, which only makes the caps larger.)
void CoveringCards(NodeMask present, const CoverLinks& links,
                   std::array<NodeMask, MaxCompactNodes>& covering) {
    for (NodeMask rest = present; rest != 0; rest &= rest - 1) {
        covering[std::countr_zero(rest)] = 0;
    }
    for (NodeMask rest = present; rest != 0; rest &= rest - 1) {
        const int card = std::countr_zero(rest);
        for (const std::uint8_t under : links.covers[card]) {
            if (under != NoNode) {
                covering[under] |= Bit(card);
            }
        }
    }
}

}  // namespace

std::int32_t Triangle(std::int32_t length) {
    return length * (length + 1) / 2;
}

std::int32_t LaterRunPoints(std::int32_t cards, std::int32_t runs, std::int32_t longest) {
    if (longest <= 0 || runs <= 0) {
        return 0;
    }
    const std::int32_t full = std::min(runs, cards / longest);
    std::int32_t points = full * Triangle(longest);
    if (full < runs) {
        points += Triangle(cards - full * longest);
    }
    return points;
}

std::int32_t ParityCap(std::int32_t odd, std::int32_t even, std::int32_t wilds) {
    const std::int32_t fewer = std::min(odd, even);
    const std::int32_t more = std::max(odd, even);
    return wilds + fewer + std::min(more, fewer + wilds + 1);
}

std::int32_t LaterRunCap(const KnownGame& game, NodeMask usable) {
    // Between two wild cards a run stays within one stretch of consecutive values that the
    // layout still holds (values 1 to 11; the top card alone), alternating odd and even
    // within it; each wild card played starts a new stretch anywhere.
    std::int32_t longestStretch = 0;
    std::int32_t odd = 0;
    std::int32_t even = 0;
    for (int value = 1; value <= TopCard + 1; ++value) {
        const bool byRank = value != StarCard && value != WildCard && value <= TopCard;
        const std::int32_t count = byRank ? std::popcount(usable & game.ValueMask(value)) : 0;
        if (count == 0) {
            longestStretch = std::max(longestStretch, ParityCap(odd, even, 0));
            odd = even = 0;
            continue;
        }
        (value % 2 == 1 ? odd : even) += count;
    }
    const std::int32_t wilds = std::popcount(usable & game.WildMask());
    const std::int32_t ranked = std::popcount(usable & (game.OddMask() | game.EvenMask()));
    return wilds + std::min(ranked, (wilds + 1) * longestStretch);
}

std::int32_t CurrentRunCap(const KnownGame& game, const KnownPosition& position,
                           const CoverLinks& links, NodeMask usable) {
    // Every card the run can still reach, by a closure that forgets the order of the plays:
    // a card joins once every card on it has joined (or is a star, collected when freed) and
    // a card of a neighbouring value has joined or lies on the waste, any value once a wild
    // card has joined. A card greyed now joins only if a star or a wild card can free it (a
    // card freed during the run is freed ungreyed).
    std::array<NodeMask, MaxCompactNodes> covering;
    CoveringCards(position.present, links, covering);
    const NodeMask starMask = game.StarMask();
    const NodeMask wildMask = game.WildMask();
    NodeMask reached = 0;
    std::uint32_t values = ValueBit(position.wasteValue);
    bool anyValue = position.wasteValue == WildCard;
    bool canUnlock = position.stars > 0 || anyValue;
    for (bool grew = true; grew;) {
        grew = false;
        for (NodeMask rest = usable & ~reached; rest != 0; rest &= rest - 1) {
            const int card = std::countr_zero(rest);
            if ((covering[card] & ~reached) != 0) {
                continue;
            }
            const NodeMask bit = Bit(card);
            if ((bit & (starMask | wildMask)) != 0) {
                anyValue = anyValue || (bit & wildMask) != 0;
                canUnlock = true;
            } else {
                const std::int32_t value = game.FaceOf(card).value;
                const bool neighbour =
                    anyValue || (values & (ValueBit(value - 1) | ValueBit(value + 1))) != 0;
                const bool greyed = (position.locked & bit) != 0 && covering[card] == 0;
                if (!neighbour || (greyed && !canUnlock)) {
                    continue;
                }
                values |= ValueBit(value);
            }
            reached |= bit;
            grew = true;
        }
    }
    // Of the cards reached, parity caps the run as for any run, and so do the red cards: a
    // red play greys every card, so each red card but the last needs a wild card or a star
    // spent after it within the run.
    const std::int32_t odd = std::popcount(reached & game.OddMask());
    const std::int32_t even = std::popcount(reached & game.EvenMask());
    const std::int32_t wilds = std::popcount(reached & wildMask);
    const std::int32_t reds = std::popcount(reached & game.RedMask());
    const std::int32_t unlocks = 1 + wilds + position.stars + std::popcount(reached & starMask);
    return std::min(ParityCap(odd, even, wilds), odd + even + wilds - std::max(0, reds - unlocks));
}

}  // namespace RunLimits

}  // namespace tarnwick
