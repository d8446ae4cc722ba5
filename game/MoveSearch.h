#pragma once

#include <stop_token>
#include <vector>

#include "game/CardsData.h"
#include "game/Move.h"

namespace tarnwick {

// Answers whether a card move was already clicked during the current probe. The board
// implements it; the search only asks.
class TriedMoves {
  public:
    virtual ~TriedMoves() = default;
    virtual bool IsTriedMove(const Move& move) const = 0;
};

struct SearchControl {
    const TriedMoves* triedMoves = nullptr;  // consulted only when excludeTried is set
    std::stop_token stop;                    // a requested stop makes the search return 0
};

inline constexpr int MaxCandidatesPerLevel = 70;

// Full-width depth-first search for the best line of exactly maxDepth - depth + 1 plays.
// line holds the plays that led to state and on success is extended by the chosen
// continuation. Returns the number of candidates accepted at this level; 0 means no line of
// the full length exists (or the search was stopped), and then line and both counts are
// left unchanged.
int SearchMoves(const CardsData& state, std::vector<Move>& line, int depth, int maxDepth,
                int& lineCount, int& revealLineCount, bool excludeTried,
                const SearchControl& control = {});

}  // namespace tarnwick
