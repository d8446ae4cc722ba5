#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "practice/players/GameAction.h"
#include "table/PracticeGame.h"

namespace tarnwick {

struct SolverResult {
    // The best final score found, reached by `line`. With `complete` it is the best score any
    // player can reach on the game; otherwise the best found before the budget ran out.
    std::int32_t bestScore = 0;
    bool clearable = false;  // a line that clears the layout was found
    bool complete = true;    // neither search was cut by the node budget
    std::int64_t nodes = 0;  // positions expanded by both searches
    std::vector<GameAction> line;
};

// Plays a whole game in its head, seeing what no player sees: it tries actions on clones of
// the game, so each face-down card shows its face when uncovered and each deal brings the
// next card of the stock. Two depth-first searches over every action but Undo (which never
// reaches a position that no other line reaches) share one plan:
//   - positions already valued are kept in a table keyed by everything that decides the rest
//     of the game: the layout cards left with their faces and greys, the waste card, the stock
//     left, the stars and, when points count, the current run;
//   - a position whose most hopeful outcome cannot beat the best line found is cut off; a
//     value found under such a cut is stored as a bound, not as exact;
//   - each search expands at most `nodeBudget` positions; past that it stops and reports the
//     best found so far.
// The first search asks only whether the layout can be cleared; when it cannot, the hopeful
// outcome of the second search, for the best score, leaves out the clearing bonus.
class ClairvoyantSolver {
  public:
    static constexpr std::int64_t DefaultNodeBudget = 40'000;
    // Positions are keyed by one bit per layout place.
    static constexpr std::size_t MaxPlaces = 64;

    explicit ClairvoyantSolver(std::int64_t nodeBudget = DefaultNodeBudget)
        : nodeBudget(nodeBudget) {}

    // A game with more than MaxPlaces layout cards is not searched: the result is then the
    // game's own score, incomplete.
    SolverResult Solve(const PracticeGame& game);

  private:
    enum class Goal { Clear, Score };

    struct PositionKey {
        std::uint64_t present = 0;
        std::uint64_t faceDown = 0;
        std::uint64_t locked = 0;
        std::int32_t wasteValue = 0;
        std::int32_t wasteSuit = 0;
        std::int32_t stockLeft = 0;
        std::int32_t stars = 0;
        std::int32_t run = 0;

        friend bool operator==(const PositionKey&, const PositionKey&) = default;
    };
    struct PositionKeyHash {
        std::size_t operator()(const PositionKey& key) const;
    };
    // The rest of the game from a position is worth at least `lower` and at most `upper`.
    struct Valuation {
        std::int32_t lower = 0;
        std::int32_t upper = 0;
        GameAction best;
    };

    // Runs one search from the root; returns false when the budget cut it.
    bool Run(const PracticeGame& root, Goal searchGoal);
    // The value of the rest of the game (a lower bound). The true value is at most the larger
    // of the result and `best - pathValue`, the value that would have improved the best line.
    std::int32_t Search(const PracticeGame& game, std::int32_t pathValue);
    std::int32_t StepValue(const PracticeGame& before, const PracticeGame& after) const;
    std::int32_t EndValue(const PracticeGame& game) const;
    std::int32_t HopefulValue(const PracticeGame& game) const;
    PositionKey KeyOf(const PracticeGame& game) const;
    std::vector<GameAction> BestLine(const PracticeGame& root) const;

    std::int64_t nodeBudget;
    Goal goal = Goal::Score;
    bool clearable = true;  // for the hopeful outcome of the score search
    std::int32_t best = 0;  // the best line's value so far
    std::int64_t nodes = 0;
    std::int64_t searchNodes = 0;
    bool cut = false;
    std::unordered_map<std::uint64_t, int> placeBits;  // by place: x in the high half, y low
    std::unordered_map<PositionKey, Valuation, PositionKeyHash> valued;
};

}  // namespace tarnwick
