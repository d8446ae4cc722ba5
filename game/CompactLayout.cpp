#include "game/CompactLayout.h"

namespace tarnwick {

namespace {

// How a card at x lies relative to a card of a higher row at underX, as RebuildLinks
// classifies it; NoNode when it is out of reach.
std::uint8_t ReachKind(int32_t x, int32_t underX) {
    const int32_t d = x - underX;
    if (d >= -CentreReach && d <= CentreReach) {
        return Centre;
    }
    if (d >= SideMin && d <= SideReach) {
        return Left;
    }
    if (-d >= SideMin && -d <= SideReach) {
        return Right;
    }
    return NoNode;
}

}  // namespace

bool CompactLayout::Load(const CardsData& state) {
    if (state.NodeCount() > MaxCompactNodes) {
        return false;
    }
    count = 0;
    rowMasks = {};
    faceDownMask = redMask = wildMask = starMask = 0;
    for (int r = 0; r < CardsData::MaxRows; ++r) {
        for (const auto& node : state.rows[r]) {
            const Card& card = *node;
            cards[count] = card;
            rowOf[count] = static_cast<std::uint8_t>(r);
            rowMasks[r] |= Bit(count);
            faceDownMask |= card.value == FaceDown ? Bit(count) : 0;
            redMask |= card.IsRed() ? Bit(count) : 0;
            wildMask |= card.value == WildCard ? Bit(count) : 0;
            starMask |= card.value == StarCard ? Bit(count) : 0;
            ++count;
        }
    }
    std::uint16_t entries = 0;
    for (int a = 0; a < count; ++a) {
        reachBegin[a] = entries;
        for (int b = a + 1; b < count; ++b) {
            const std::uint8_t kind = ReachKind(cards[a].x, cards[b].x);
            if (rowOf[b] > rowOf[a] && kind != NoNode) {
                reach[entries++] = {static_cast<std::uint8_t>(b), kind};
            }
        }
    }
    reachBegin[count] = entries;
    return true;
}

void CompactLayout::Link(NodeMask present, CoverLinks& links) const {
    links.coveredBy = {};
    for (NodeMask rest = present; rest != 0; rest &= rest - 1) {
        const int a = std::countr_zero(rest);
        std::array<std::uint8_t, 3>& covers = links.covers[a];
        covers = {NoNode, NoNode, NoNode};
        for (int e = reachBegin[a]; e < reachBegin[a + 1]; ++e) {
            const int b = reach[e].node;
            if ((present & Bit(b)) == 0) {
                continue;
            }
            if (reach[e].kind == Centre) {
                covers[Centre] = static_cast<std::uint8_t>(b);
                links.coveredBy[Centre] |= Bit(b);
                break;
            }
            if (reach[e].kind == Right) {
                covers[Right] = static_cast<std::uint8_t>(b);
                links.coveredBy[Right] |= Bit(b);
                break;
            }
            // A left under-card: the next card of its row may lie under the right side too.
            // Without a next card the scan goes on and a later left link replaces this one,
            // whose coveredBy entry stays taken.
            covers[Left] = static_cast<std::uint8_t>(b);
            links.coveredBy[Left] |= Bit(b);
            const NodeMask later = present & rowMasks[rowOf[b]] & After(b);
            if (later != 0) {
                const int next = std::countr_zero(later);
                const int32_t gap = cards[next].x - cards[a].x;
                if (gap >= 1 && gap <= SideReach) {
                    covers[Right] = static_cast<std::uint8_t>(next);
                    links.coveredBy[Right] |= Bit(next);
                }
                break;
            }
        }
    }
}

}  // namespace tarnwick
