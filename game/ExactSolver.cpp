#include "game/ExactSolver.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "game/GameScoring.h"
#include "game/RunLimits.h"

namespace tarnwick {

namespace {

std::uint64_t Mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace

// One call's searches: the game, the budget and stop, and the best line ended so far. The
// table of positions is the solver's and outlives the call.
class ExactSolver::Call {
  public:
    Call(ExactSolver& solver, const KnownGame& game, std::stop_token stop)
        : solver(solver), game(game), stop(std::move(stop)) {}

    ExactResult Solve(std::int64_t nodeBudget);
    ExactScore ScoreAfter(int action, std::int64_t nodeBudget);

  private:
    bool Cut() const { return exit != SolveStatus::Solved; }
    std::int32_t Search(const KnownPosition& position, std::int32_t alpha);
    // The most points still reachable; `mustDeal`: the only action is a deal. `currentPlays`
    // is set to the most plays the current run can still make.
    std::int32_t Bound(const KnownPosition& position, const CoverLinks& links, bool mustDeal,
                       std::int32_t& currentPlays) const;
    std::int32_t EndValue(const KnownPosition& position) const;
    std::uint64_t Hash(const KnownPosition& position) const;
    Entry* Bucket(std::uint64_t hash) const;
    // The entry of the position with its run.
    Entry* Find(const KnownPosition& position, std::uint64_t hash) const;
    Known Probe(const KnownPosition& position, std::uint64_t hash) const;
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

    ExactSolver& solver;
    const KnownGame& game;
    const std::stop_token stop;
    Goal goal = Goal::Score;
    // Whether the score's bound may count the clearing bonus: false once a finished search
    // found no clear.
    bool clearable = true;
    // How the search under way has ended so far: anything but Solved cuts it short.
    SolveStatus exit = SolveStatus::Solved;
    // The best final score of a line the searches ended, and that line; `path` is the line
    // to the position being searched.
    std::int32_t bestFinal = 0;
    std::vector<int> bestEnded;
    std::vector<int> path;
    std::int64_t budget = 0;
    std::int64_t nodes = 0;
};

ExactSolver::ExactSolver(int tableBits)
    : table(std::size_t{1} << tableBits), mask((std::uint64_t{1} << tableBits) - 1) {}

void ExactSolver::Clear() {
    if (++generation == 0) {
        std::fill(table.begin(), table.end(), Entry{});
        generation = 1;
    }
}

std::uint64_t ExactSolver::Call::Hash(const KnownPosition& p) const {
    const std::uint64_t small =
        static_cast<std::uint64_t>(static_cast<std::uint8_t>(p.wasteValue)) |
        std::uint64_t{p.wasteRed} << 8 | std::uint64_t{p.stockDealt} << 16 |
        std::uint64_t{p.stars} << 24 | std::uint64_t{goal == Goal::Score} << 32;
    return Mix(p.present) ^ Mix(p.hidden + 0x9E3779B97F4A7C15ULL) ^
           Mix(p.locked + 0x3C6EF372FE94F82AULL) ^ Mix(small + 0xDAA66D2C7DDF743FULL);
}

ExactSolver::Entry* ExactSolver::Call::Bucket(std::uint64_t hash) const {
    return &solver.table[hash & solver.mask & ~std::uint64_t{BucketSize - 1}];
}

ExactSolver::Entry* ExactSolver::Call::Find(const KnownPosition& position,
                                            std::uint64_t hash) const {
    const std::uint8_t keyRun = goal == Goal::Score ? position.run : 0;
    Entry* bucket = Bucket(hash);
    for (int i = 0; i < BucketSize; ++i) {
        if (bucket[i].Holds(position, goal, solver.generation) && bucket[i].run == keyRun) {
            return &bucket[i];
        }
    }
    return nullptr;
}

ExactSolver::Known ExactSolver::Call::Probe(const KnownPosition& position,
                                            std::uint64_t hash) const {
    // Every play of the current run scores more the longer the run already is, and nothing
    // else depends on the run: what bounds the position for a run bounds it for every shorter
    // one, and for a longer one with the extra points of every play the run can still make.
    const std::uint8_t keyRun = goal == Goal::Score ? position.run : 0;
    const Entry* bucket = Bucket(hash);
    Known known;
    for (int i = 0; i < BucketSize; ++i) {
        const Entry& entry = bucket[i];
        if (!entry.Holds(position, goal, solver.generation)) {
            continue;
        }
        if (entry.run < keyRun) {
            if (entry.run >= known.shorterRun) {
                known.shorterRun = entry.run;
                known.shorterValue = entry.value;
            }
            continue;
        }
        if (entry.run == keyRun && entry.exact) {
            return {true, entry.value};
        }
        known.value = std::min(known.value, entry.value);
    }
    return known;
}

void ExactSolver::Call::Store(const KnownPosition& p, std::uint64_t hash, std::int32_t value,
                              bool exact, int action, std::int64_t work) {
    // The entry of the same position, else the first empty or outdated one, else the one
    // whose search cost least: the costly answers are the ones worth keeping. Which outdated
    // entry goes must not follow what earlier searches left in it, or the same search, cut
    // by its budget, would end otherwise on a solver with another history.
    const std::uint8_t keyRun = goal == Goal::Score ? p.run : 0;
    const std::uint8_t generation = solver.generation;
    Entry* bucket = Bucket(hash);
    Entry* slot = &bucket[0];
    for (int i = 0; i < BucketSize; ++i) {
        Entry& entry = bucket[i];
        if (entry.Holds(p, goal, generation) && entry.run == keyRun) {
            slot = &entry;
            break;
        }
        const bool stale = entry.generation != generation;
        const bool slotStale = slot->generation != generation;
        if (!slotStale && (stale || entry.work < slot->work)) {
            slot = &entry;
        }
    }
    *slot = {p.present,
             p.locked,
             p.hidden,
             value,
             p.wasteValue,
             p.wasteRed,
             p.stockDealt,
             p.stars,
             keyRun,
             goal,
             generation,
             exact,
             static_cast<std::uint8_t>(action),
             static_cast<std::uint8_t>(std::bit_width(static_cast<std::uint64_t>(work)))};
}

std::int32_t ExactSolver::Call::EndValue(const KnownPosition& position) const {
    if (!game.IsCleared(position)) {
        return 0;
    }
    if (goal == Goal::Clear) {
        return 1;
    }
    return GameScoring::ClearBonus + GameScoring::StockCardBonus * game.StockLeft(position);
}

std::int32_t ExactSolver::Call::Bound(const KnownPosition& position, const CoverLinks& links,
                                      bool mustDeal, std::int32_t& currentPlays) const {
    using namespace RunLimits;
    // Only a deal ends a run, and the points of a run grow with the square of its length:
    // caps on the length of the current run and of every later one (RunLimits) cap the
    // points of the runs the stock still allows, and whether the layout can be cleared.
    // Cards that can never be played score nothing and forbid a clear.
    const NodeMask dead = game.DeadCards(position);
    const NodeMask present = position.present & ~dead;
    const std::int32_t odd = std::popcount(present & game.OddMask());
    const std::int32_t even = std::popcount(present & game.EvenMask());
    const std::int32_t wilds = std::popcount(present & game.WildMask());
    const std::int32_t stars = std::popcount(present & game.StarMask());
    // A red play greys the whole layout. Only a wild card played, a star spent or a wild
    // card dealt lets another red card follow, so the red cards beyond those chances (and
    // the one play open now) never leave.
    const std::int32_t unlocks = 1 + wilds + game.WildsInStock(position) + position.stars + stars;
    const std::int32_t stuckReds = std::max(0, std::popcount(present & game.RedMask()) - unlocks);
    const std::int32_t cards = odd + even + wilds - stuckReds;
    const std::int32_t longestRun =
        std::min(ParityCap(odd, even, wilds), LaterRunCap(game, present));
    std::int32_t run = position.run;
    std::int32_t deals = game.StockLeft(position);
    std::int32_t currentMost = std::min(cards, longestRun);
    if (mustDeal) {
        run = 0;
        deals -= 1;
    } else {
        currentMost = std::min(currentMost, CurrentRunCap(game, position, links, present));
    }
    currentPlays = mustDeal ? 0 : currentMost;
    // The current run may stop short of its cap to leave more cards to longer runs later.
    std::int32_t points = 0;
    for (std::int32_t current = 0; current <= currentMost; ++current) {
        points = std::max(points, current * run + Triangle(current) +
                                      LaterRunPoints(cards - current, deals, longestRun));
    }
    // A clear needs a run for every longestRun cards the current run leaves, and one more
    // run for each card of the commoner parity beyond what the wild cards pair up.
    const std::int32_t rest = cards - currentMost;
    std::int32_t dealsNeeded = 0;
    if (rest > 0) {
        dealsNeeded = longestRun > 0 ? (rest + longestRun - 1) / longestRun : deals + 1;
    }
    dealsNeeded = std::max(dealsNeeded, std::abs(odd - even) - wilds - 1);
    const bool canClear = clearable && dead == 0 && stuckReds == 0 && dealsNeeded <= deals;
    if (goal == Goal::Clear) {
        return canClear ? 1 : 0;
    }
    std::int32_t bound = points + GameScoring::StarPoints * stars;
    if (canClear) {
        bound += GameScoring::ClearBonus + GameScoring::StockCardBonus * (deals - dealsNeeded);
    }
    return bound;
}

void ExactSolver::Call::OrderActions(const KnownPosition& position, const CoverLinks& links,
                                     int* actions, int& count) const {
    count = 0;
    // Plain plays keep the run going and leave the wild cards for when nothing else goes.
    const NodeMask playable = game.Playable(position, links);
    const NodeMask wilds = playable & game.WildMask();
    for (NodeMask rest = playable & ~wilds; rest != 0; rest &= rest - 1) {
        actions[count++] = std::countr_zero(rest);
    }
    for (NodeMask rest = wilds; rest != 0; rest &= rest - 1) {
        actions[count++] = std::countr_zero(rest);
    }
    if (game.CanSpendStar(position)) {
        actions[count++] = KnownGame::SpendStarAction;
    }
    if (game.CanDeal(position, count > 0)) {
        actions[count++] = KnownGame::DealAction;
    }
}

std::int32_t ExactSolver::Call::Search(const KnownPosition& position, std::int32_t alpha) {
    if (game.IsCleared(position)) {
        NoteEnd(position);
        return EndValue(position);
    }
    // The table's bucket is fetched from memory while the links and actions are worked out.
    const std::uint64_t hash = Hash(position);
    const char* bucket = reinterpret_cast<const char*>(Bucket(hash));
    for (std::size_t offset = 0; offset < BucketSize * sizeof(Entry); offset += 64) {
        __builtin_prefetch(bucket + offset);
    }
    __builtin_prefetch(bucket + BucketSize * sizeof(Entry) - 1);
    CoverLinks links;
    game.Link(position, links);
    int actions[MaxCompactNodes + 2];
    int count = 0;
    OrderActions(position, links, actions, count);
    if (count == 0) {
        NoteEnd(position);
        return 0;
    }
    std::int32_t bound = std::numeric_limits<std::int32_t>::max();
    if (solver.pruning) {
        const Known known = Probe(position, hash);
        if (known.exact || known.value <= alpha) {
            return known.value;
        }
        std::int32_t currentPlays = 0;
        bound = std::min(known.value,
                         Bound(position, links, count == 1 && actions[0] == KnownGame::DealAction,
                               currentPlays));
        if (known.shorterRun >= 0) {
            bound = std::min(bound,
                             known.shorterValue + (position.run - known.shorterRun) * currentPlays);
        }
        if (bound <= alpha) {
            return bound;
        }
    }
    if (stop.stop_requested()) {
        exit = SolveStatus::Stopped;
        return 0;
    }
    if (nodes >= budget) {
        exit = SolveStatus::BudgetCut;
        return 0;
    }
    ++nodes;
    const std::int64_t nodesBefore = nodes;

    std::int32_t best = -1;
    int bestAction = actions[0];
    for (int i = 0; i < count && !Cut(); ++i) {
        const KnownPosition next = game.After(position, links, actions[i]);
        const std::int32_t step = goal == Goal::Score ? next.score - position.score : 0;
        path.push_back(actions[i]);
        const std::int32_t value = step + Search(next, std::max(alpha, best) - step);
        path.pop_back();
        if (value > best) {
            best = value;
            bestAction = actions[i];
        }
        if (solver.pruning && best >= bound) {
            break;  // nothing can do better
        }
    }
    if (!Cut() && solver.pruning) {
        Store(position, hash, best, best > alpha, bestAction, nodes - nodesBefore + 1);
    }
    return best;
}

void ExactSolver::Call::NoteEnd(const KnownPosition& position) {
    const std::int32_t score = game.FinalScore(position);
    if (score > bestFinal) {
        bestFinal = score;
        bestEnded = path;
    }
}

std::int32_t ExactSolver::Call::RunSearch(const KnownPosition& from, Goal searchGoal,
                                          std::int32_t alpha) {
    goal = searchGoal;
    path.clear();
    return Search(from, alpha);
}

std::int32_t ExactSolver::Call::ScoreFromAbove(const KnownPosition& from, std::int32_t floor) {
    // The best lines mostly score close to the bound, so searches that ask only for lines
    // close to it cut nearly everything. Each search that finds none proves a lower bound
    // (and leaves upper bounds in the table for the next); the steps double down to `floor`.
    // The first search that finds a line returns the exact best score.
    goal = Goal::Score;
    CoverLinks links;
    game.Link(from, links);
    std::int32_t currentPlays = 0;
    std::int32_t upper = Bound(from, links, false, currentPlays);
    for (std::int32_t step = 1;; step *= 2) {
        const std::int32_t alpha = std::max(floor, upper - step);
        const std::int32_t value = RunSearch(from, Goal::Score, alpha);
        if (Cut() || value > alpha || alpha == floor) {
            return value;
        }
        upper = value;
    }
}

std::vector<int> ExactSolver::Call::BestLine(const KnownPosition& from, std::int32_t future) {
    // The table holds the best action of every position on the best line unless another
    // position took its entry since; then a search just below the value known finds it again
    // at once.
    std::vector<int> line;
    KnownPosition position = from;
    CoverLinks links;
    budget = std::numeric_limits<std::int64_t>::max();
    while (future > 0 && !game.IsCleared(position)) {
        const Entry* known = Find(position, Hash(position));
        if (known == nullptr || !known->exact) {
            Search(position, future - 1);
            known = Find(position, Hash(position));
            if (known == nullptr) {
                break;  // stopped
            }
        }
        game.Link(position, links);
        line.push_back(known->action);
        const KnownPosition next = game.After(position, links, known->action);
        future -= next.score - position.score;
        position = next;
    }
    return line;
}

std::vector<int> ExactSolver::Call::PlainLine(const KnownPosition& from, KnownPosition& end) const {
    std::vector<int> line;
    end = from;
    CoverLinks links;
    int actions[MaxCompactNodes + 2];
    int count = 0;
    while (!game.IsCleared(end)) {
        game.Link(end, links);
        OrderActions(end, links, actions, count);
        if (count == 0) {
            break;
        }
        line.push_back(actions[0]);
        end = game.After(end, links, actions[0]);
    }
    return line;
}

ExactResult ExactSolver::Call::Solve(std::int64_t nodeBudget) {
    const KnownPosition& start = game.Start();
    KnownPosition plainEnd;
    bestEnded = PlainLine(start, plainEnd);
    bestFinal = game.FinalScore(plainEnd);

    budget = nodeBudget;
    const bool clearFound = RunSearch(start, Goal::Clear, 0) > 0;
    const SolveStatus clearExit = exit;
    // A clear search cut short leaves a clear possible.
    clearable = clearFound || clearExit != SolveStatus::Solved;

    exit = SolveStatus::Solved;
    budget = nodes + nodeBudget;
    // Only lines better than the plain one need exact values.
    const std::int32_t plainFuture = game.FinalScore(plainEnd) - start.score;
    const std::int32_t future = ScoreFromAbove(start, plainFuture - 1);

    ExactResult result;
    result.clearable = clearFound || game.IsCleared(plainEnd);
    if (Cut()) {
        result.bestScore = bestFinal;
        result.line = bestEnded;
    } else {
        result.bestScore = std::max(start.score + future, GameScoring::MinimumScore);
        result.line = BestLine(start, future);
    }
    // The later exit in SolveStatus wins: a stop the caller asked for outranks a cut budget.
    // BestLine's searches have no budget but a stop ends them too.
    result.status = std::max(clearExit, exit);
    result.nodes = nodes;
    return result;
}

ExactScore ExactSolver::Call::ScoreAfter(int action, std::int64_t nodeBudget) {
    budget = nodeBudget;
    CoverLinks links;
    game.Link(game.Start(), links);
    const KnownPosition next = game.After(game.Start(), links, action);
    KnownPosition plainEnd;
    PlainLine(next, plainEnd);
    const std::int32_t plainFuture = game.FinalScore(plainEnd) - next.score;
    bestFinal = game.FinalScore(plainEnd);
    const std::int32_t future = RunSearch(next, Goal::Score, plainFuture - 1);
    const std::int32_t score =
        Cut() ? bestFinal : std::max(next.score + future, GameScoring::MinimumScore);
    return {score, exit, nodes};
}

ExactResult ExactSolver::Solve(const KnownGame& game, std::int64_t nodeBudget,
                               std::stop_token stop) {
    Clear();
    return Call(*this, game, std::move(stop)).Solve(nodeBudget);
}

ExactScore ExactSolver::ScoreAfter(const KnownGame& game, int action, std::int64_t nodeBudget,
                                   std::stop_token stop) {
    return Call(*this, game, std::move(stop)).ScoreAfter(action, nodeBudget);
}

}  // namespace tarnwick
