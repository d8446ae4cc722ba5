#pragma once

#include <cstdint>
#include <limits>
#include <stop_token>
#include <vector>

#include "game/KnownGame.h"

namespace tarnwick {

// What a whole-game search found.
struct ExactResult {
    // The best final score; with `complete` no line of play scores more.
    std::int32_t bestScore = 0;
    // A line that clears the layout exists (with `complete`: exactly when this is set).
    bool clearable = false;
    // Both searches ended within the node budget and were not stopped.
    bool complete = true;
    std::int64_t nodes = 0;
    // Actions of KnownGame (nodes, SpendStarAction, DealAction) reaching bestScore. Where a
    // search was cut, the best score is that of the best line it ended, a lower bound.
    std::vector<int> line;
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
class ExactSolver {
  public:
    static constexpr std::int64_t DefaultNodeBudget = 1'000'000;

    // `tableBits`: the table holds 2^tableBits entries of 40 bytes, in buckets of BucketSize.
    explicit ExactSolver(int tableBits = 20);

    // Solves from the game's start. A stop request ends the search early (incomplete).
    ExactResult Solve(const KnownGame& game, std::int64_t nodeBudget = DefaultNodeBudget,
                      std::stop_token stop = {});
    // The best final score reachable after `action` from the game's start, for comparing
    // first actions; shares the table with earlier calls on the same game. Where the budget
    // runs out (complete false), the best score of the lines the search ended.
    std::int32_t ScoreAfter(const KnownGame& game, int action, std::int64_t nodeBudget,
                            bool& complete, std::stop_token stop = {});
    // Positions expanded: by the last Solve, or by every ScoreAfter since.
    std::int64_t Nodes() const { return nodes; }
    // Forgets every position: call before solving another game.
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

    std::int32_t Search(const KnownPosition& position, std::int32_t alpha);
    // The most points still reachable; `mustDeal`: the only action is a deal. `currentPlays`
    // is set to the most plays the current run can still make.
    std::int32_t Bound(const KnownPosition& position, const CoverLinks& links, bool mustDeal,
                       std::int32_t& currentPlays) const;
    std::int32_t EndValue(const KnownPosition& position) const;
    std::uint64_t Hash(const KnownPosition& position) const;
    // The entry of the position with its run.
    Entry* Find(const KnownPosition& position, std::uint64_t hash);
    Known Probe(const KnownPosition& position, std::uint64_t hash);
    void Store(const KnownPosition& position, std::uint64_t hash, std::int32_t value, bool exact,
               int action, std::int64_t work);
    // A line ends here: keeps it when it scores more than every line before.
    void NoteEnd(const KnownPosition& position);
    std::int32_t RunSearch(const KnownPosition& from, Goal searchGoal, std::int32_t alpha);
    // The best score's points still to come from `from`, from searches for lines close to
    // the bound; `floor`: a score no higher needs no exact value.
    std::int32_t ScoreFromAbove(const KnownPosition& from, std::int32_t floor);
    // The line reaching `future` points from `from`, after the search that found them.
    std::vector<int> BestLine(const KnownPosition& from, std::int32_t future);
    // A quick line of play: the first action of the search's order, each time.
    std::vector<int> PlainLine(const KnownPosition& from, KnownPosition& end) const;
    void OrderActions(const KnownPosition& position, const CoverLinks& links, int* actions,
                      int& count) const;

    const KnownGame* game = nullptr;
    std::vector<Entry> table;
    std::uint64_t mask = 0;
    std::uint8_t generation = 1;
    Goal goal = Goal::Score;
    bool clearable = true;
    bool pruning = true;
    bool cut = false;
    // The best final score of a line the searches ended, and that line; `path` is the line
    // to the position being searched.
    std::int32_t bestFinal = 0;
    std::vector<int> bestEnded;
    std::vector<int> path;
    std::int64_t budget = 0;
    std::int64_t nodes = 0;
    std::stop_token stop;
};

}  // namespace tarnwick
