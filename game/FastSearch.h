#pragma once

#include <vector>

#include "game/CardsData.h"
#include "game/Move.h"
#include "game/MoveSearch.h"
#include "game/PositionMemo.h"

namespace tarnwick {

// The move search on compact positions: the same answers as SearchMoves from depth 0 (line,
// result and both counts), computed without copying nodes or allocating inside the search.
// Layouts too large for a card mask, and lines longer than it holds, go to SearchMoves.
//
// A tried-move answer is taken to depend only on the move's card and click point, as the
// board's does: each card is asked about at most once per search. Positions met more than
// once share their answers through a table of 1.5 MiB per thread, made at the thread's first
// search; a search must therefore not start another from inside a tried-move answer.
SearchCounts FastSearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                            const SearchOptions& options);
// The same with a table of the caller's.
SearchCounts FastSearchLine(const CardsData& state, std::vector<Move>& line, int maxDepth,
                            const SearchOptions& options, PositionMemo& memo);

}  // namespace tarnwick
