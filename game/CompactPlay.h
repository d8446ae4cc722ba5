#pragma once

#include <array>

#include "game/CompactLayout.h"

namespace tarnwick {

// What one play released, the counters of Move that the line comparison sums. The sums of
// a line fit a byte each: a card's removal releases at most three cards.
struct PlayCounts {
    std::uint8_t cardsFreed = 0;
    std::uint8_t faceDownFreed = 0;
    std::uint8_t redFreed = 0;
    std::uint8_t wildsFreed = 0;
    std::uint8_t starsCollected = 0;
    bool playedRed = false;
    bool playedEnd = false;
};
static_assert(3 * MaxCompactNodes < 256);

// CardsData::ApplyPlay on masks: the cards still present, the grey flags and the taken
// coveredBy entries of a copy whose links are `links`, changed as RemoveNode and the releases
// change them. `stars` are the cards that show a star, the ones a release collects at once.
struct CompactPlay {
    const CompactLayout& layout;
    const CoverLinks& links;
    NodeMask stars;
    NodeMask present;
    NodeMask locked;
    std::array<NodeMask, 3> coveredBy;
    PlayCounts& counts;

    void Play(int node);
    void Release(int node);
};

}  // namespace tarnwick
