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

// Which implementation answers a search; every engine gives the same answers. Reference is
// SearchMoves itself, kept as the oracle; Fast works on compact positions (FastSearch.h).
enum class SearchEngine { Fast, Reference };

struct SearchOptions {
    bool excludeTried = false;  // skip card moves that control.triedMoves reports as tried
    SearchControl control;
    SearchEngine engine = SearchEngine::Fast;
};

struct SearchCounts {
    int result = 0;  // candidates accepted at the top; 0 when no line of the full length exists
    int lineCount = 0;
    int revealLineCount = 0;
};

// The top-level search: continues `line` (the plays that led to `state`, usually none) with
// the best line of maxDepth + 1 plays, as SearchMoves does from depth 0.
SearchCounts SearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                        const SearchOptions& options = {});

}  // namespace tarnwick
