#pragma once

#include <cstdint>
#include <vector>

#include "game/ExactSolver.h"
#include "game/KnownGame.h"
#include "practice/players/GameAction.h"
#include "table/PracticeGame.h"

namespace tarnwick {

struct SolverResult {
    // The best final score found, reached by `line`. With `complete` it is the best score any
    // player can reach on the game; otherwise that of the best line the search found.
    std::int32_t bestScore = 0;
    bool clearable = false;  // a line that clears the layout exists (found, when incomplete)
    bool complete = true;    // neither search was cut by the node budget
    std::int64_t nodes = 0;  // positions expanded by both searches
    std::vector<GameAction> line;
};

// The game as a player sees it who sees through the cards: every face-down card's face and
// the stock's order, for the exact search. False when the layout is too large for it.
bool LoadKnownGame(const PracticeGame& game, KnownGame& known);

// Plays a whole game in its head, seeing what no player sees, with the exact search
// (ExactSolver) on the table's rules for known cards (KnownGame).
class ClairvoyantSolver {
  public:
    static constexpr std::int64_t DefaultNodeBudget = ExactSolver::DefaultNodeBudget;

    explicit ClairvoyantSolver(std::int64_t nodeBudget = DefaultNodeBudget)
        : nodeBudget(nodeBudget) {}

    // A game with more than MaxCompactNodes layout cards is not searched: the result is then
    // the game's own score, incomplete.
    SolverResult Solve(const PracticeGame& game);

  private:
    std::int64_t nodeBudget;
    ExactSolver solver;
};

}  // namespace tarnwick
