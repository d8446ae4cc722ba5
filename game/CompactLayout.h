#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "game/Card.h"
#include "game/CardNode.h"
#include "game/CardsData.h"

namespace tarnwick {

// A set of layout cards, one bit per card in row-major order (rows 0 to 39, each row in
// order), so that the lowest bit is the first card the search meets.
using NodeMask = std::uint64_t;
inline constexpr int MaxCompactNodes = 64;
inline constexpr std::uint8_t NoNode = 0xFF;

constexpr NodeMask Bit(int node) {
    return NodeMask{1} << node;
}

// Cards whose index is greater than node's.
constexpr NodeMask After(int node) {
    return node + 1 >= MaxCompactNodes ? 0 : ~NodeMask{0} << (node + 1);
}

// The cover links that RebuildLinks gives a subset of the layout: what each card lies on,
// and for each link kind which cards have that coveredBy entry taken. A taken entry is all
// the search ever asks of coveredBy, so one mask per kind holds it.
struct CoverLinks {
    std::array<std::array<std::uint8_t, 3>, MaxCompactNodes> covers;  // NoNode when empty
    std::array<NodeMask, 3> coveredBy{};

    NodeMask Covered() const { return coveredBy[Left] | coveredBy[Centre] | coveredBy[Right]; }
};

// The unchanging part of a position for the fast search: every layout card's fields, its
// row, and the cards of higher rows within reach of it. Positions reached during a search
// are subsets of these cards, so they need only masks.
class CompactLayout {
  public:
    // False (and nothing usable) when the layout holds more cards than a mask can.
    bool Load(const CardsData& state);

    int Count() const { return count; }
    NodeMask All() const { return count == MaxCompactNodes ? ~NodeMask{0} : Bit(count) - 1; }
    const Card& CardOf(int node) const { return cards[node]; }
    int RowOf(int node) const { return rowOf[node]; }
    // The card's index within its row when only the cards of present remain.
    int IndexInRow(int node, NodeMask present) const {
        return std::popcount(present & rowMasks[rowOf[node]] & (Bit(node) - 1));
    }

    NodeMask FaceDownMask() const { return faceDownMask; }
    NodeMask RedMask() const { return redMask; }
    NodeMask WildMask() const { return wildMask; }
    NodeMask StarMask() const { return starMask; }

    // The links RebuildLinks computes when only the cards of present are in the layout.
    void Link(NodeMask present, CoverLinks& links) const;

  private:
    // A card of a higher row within reach of the card it belongs to, and how it lies
    // relative to it. Each card's list is in row-major order, the order RebuildLinks meets
    // them, so the first present entry of a row is the one that decides.
    struct Reach {
        std::uint8_t node;
        std::uint8_t kind;
    };

    int count = 0;
    std::array<Card, MaxCompactNodes> cards;
    std::array<std::uint8_t, MaxCompactNodes> rowOf;
    std::array<NodeMask, CardsData::MaxRows> rowMasks{};
    // Only the first `count` cards and the first reachBegin[count] reach entries are set.
    std::array<std::uint16_t, MaxCompactNodes + 1> reachBegin;
    std::array<Reach, MaxCompactNodes*(MaxCompactNodes - 1) / 2> reach;
    NodeMask faceDownMask = 0;
    NodeMask redMask = 0;
    NodeMask wildMask = 0;
    NodeMask starMask = 0;
};

}  // namespace tarnwick
