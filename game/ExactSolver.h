#pragma once

#include <cstdint>
#include <limits>
#include <stop_token>
#include <vector>

#include "game/KnownGame.h"

namespace tarnwick {

// How a call of the solver ended.
enum class SolveStatus : std::uint8_t {
    Solved,     // every search ran to its end: the answer is exact
    BudgetCut,  // a search ran out of its node budget
    Stopped,    // a stop request ended a search early
};

// What a whole-game search found.
struct ExactResult {
    // The best final score; when Solved no line of play scores more.
    std::int32_t bestScore = 0;
    // A line that clears the layout was found; when Solved, exactly when one exists.
    bool clearable = false;
    SolveStatus status = SolveStatus::Solved;
    std::int64_t nodes = 0;
    // Actions of KnownGame (nodes, SpendStarAction, DealAction) reaching bestScore. Where a
    // search was cut, the best score is that of the best line it ended, a lower bound.
    std::vector<int> line;
};

// The best final score reachable after one first action.
struct ExactScore {
    // When not Solved, the best score of the lines the search ended.
    std::int32_t score = 0;
    SolveStatus status = SolveStatus::Solved;
    std::int64_t nodes = 0;
};

// An exact game-tree search over KnownGame: depth first over every action, with
//   - a transposition table keyed by a hash of the whole position (the cards present, turned
//     up and greyed, the waste card, the stock dealt and the stars) but the run, holding for
//     a run an exact value or an upper bound and the best action; a bound for a run bounds
//     every shorter run of the same position too;
//   - actions tried in an order that tends to find good lines first (plays that continue
//     the run before spending a star, dealing last);
//   - an upper bound on the points still reachable (the current run as long as the cards it
//     can still reach allow, later runs as long as the values, parities and wild cards left
//     allow, every star collected, the layout cleared with as few deals as that needs) that
//     cuts every position unable to beat the best line known.
// Two searches share the table's memory: first whether the layout can be cleared at all,
// then the best score, whose bound leaves out the clearing bonus when no clear exists. The
// best score is searched from above: first for lines close to the bound, then lower.
// Every call's working state (the game, the budget, the best line so far) lives in a Call
// of its own; only the table of positions outlives a call.
class ExactSolver {
  public:
    static constexpr std::int64_t DefaultNodeBudget = 1'000'000;

    // `tableBits`: the table holds 2^tableBits entries of 40 bytes, in buckets of BucketSize.
    explicit ExactSolver(int tableBits = 20);

    // Solves from the game's start, each of the two searches within `nodeBudget` positions.
    ExactResult Solve(const KnownGame& game, std::int64_t nodeBudget = DefaultNodeBudget,
                      std::stop_token stop = {});
    // The best final score reachable after `action` from the game's start, for comparing
    // first actions; shares the table with earlier calls on the same game.
    ExactScore ScoreAfter(const KnownGame& game, int action, std::int64_t nodeBudget,
                          std::stop_token stop = {});
    // Forgets every position: call before solving another game with ScoreAfter.
    void Clear();
    // Test aid: searching without the table and without the cut must give the same answers.
    void SetPruning(bool enabled) { pruning = enabled; }

  private:
    static constexpr int BucketSize = 4;
    enum class Goal : std::uint8_t { Clear, Score };
    struct Entry {
        NodeMask present = 0;
        NodeMask locked = 0;
        NodeMask hidden = 0;
        std::int32_t value = 0;
        std::int8_t wasteValue = 0;
        bool wasteRed = false;
        std::uint8_t stockDealt = 0;
        std::uint8_t stars = 0;
        std::uint8_t run = 0;
        Goal goal = Goal::Score;
        std::uint8_t generation = 0;  // 0: empty
        bool exact = false;
        std::uint8_t action = 0;
        std::uint8_t work = 0;  // bits of the count of positions its search expanded

        // The same position but perhaps for another run.
        bool Holds(const KnownPosition& p, Goal g, std::uint8_t gen) const {
            return generation == gen && goal == g && present == p.present && locked == p.locked &&
                   hidden == p.hidden && wasteValue == p.wasteValue && wasteRed == p.wasteRed &&
                   stockDealt == p.stockDealt && stars == p.stars;
        }
    };
    // What the table knows of a position: its exact value or an upper bound.
    struct Known {
        bool exact = false;
        std::int32_t value = std::numeric_limits<std::int32_t>::max();
        // The bound for the longest shorter run held, if any (shorterRun -1: none).
        std::int32_t shorterRun = -1;
        std::int32_t shorterValue = 0;
    };
    // The searches of one call (ExactSolver.cpp).
    class Call;

    std::vector<Entry> table;
    std::uint64_t mask = 0;
    std::uint8_t generation = 1;
    bool pruning = true;
};

}  // namespace tarnwick
