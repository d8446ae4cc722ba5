#include "practice/players/ClairvoyantSolver.h"

#include <algorithm>

namespace tarnwick {

namespace {

std::uint64_t PlaceOf(const Card& card) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(card.x)) << 32 |
           static_cast<std::uint32_t>(card.y);
}

std::uint64_t Mix(std::uint64_t hash, std::uint64_t value) {
    return hash ^ (value + 0x9E3779B97F4A7C15ULL + (hash << 6) + (hash >> 2));
}

std::uint64_t Pair(std::int32_t high, std::int32_t low) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32 |
           static_cast<std::uint32_t>(low);
}

}  // namespace

std::size_t ClairvoyantSolver::PositionKeyHash::operator()(const PositionKey& key) const {
    std::uint64_t hash = key.present;
    hash = Mix(hash, key.faceDown);
    hash = Mix(hash, key.locked);
    hash = Mix(hash, Pair(key.wasteValue, key.wasteSuit));
    hash = Mix(hash, Pair(key.stockLeft, key.stars));
    hash = Mix(hash, static_cast<std::uint64_t>(key.run));
    return static_cast<std::size_t>(hash);
}

SolverResult ClairvoyantSolver::Solve(const PracticeGame& game) {
    SolverResult result;
    placeBits.clear();
    for (const CardsData::Row& row : game.Cards().rows) {
        for (const auto& node : row) {
            placeBits.emplace(PlaceOf(*node), static_cast<int>(placeBits.size()));
        }
    }
    if (placeBits.size() > MaxPlaces) {
        result.bestScore = game.FinalScore();
        result.complete = false;
        return result;
    }
    nodes = 0;
    const bool clearComplete = Run(game, Goal::Clear);
    const bool clearFound = best > 0;
    clearable = clearFound || !clearComplete;
    const bool scoreComplete = Run(game, Goal::Score);

    result.line = BestLine(game);
    const std::unique_ptr<PracticeGame> end = game.Clone();
    for (const GameAction& action : result.line) {
        ApplyAction(*end, action);
    }
    result.bestScore = end->FinalScore();
    result.clearable = clearFound || end->IsCleared();
    result.complete = clearComplete && scoreComplete;
    result.nodes = nodes;
    valued.clear();
    return result;
}

bool ClairvoyantSolver::Run(const PracticeGame& root, Goal searchGoal) {
    goal = searchGoal;
    valued.clear();
    best = -1;
    searchNodes = 0;
    cut = false;
    Search(root, 0);
    return !cut;
}

std::int32_t ClairvoyantSolver::Search(const PracticeGame& game, std::int32_t pathValue) {
    if (game.IsCleared() || game.IsStuck()) {
        const std::int32_t value = EndValue(game);
        best = std::max(best, pathValue + value);
        return value;
    }
    // Nothing below this position matters unless it is worth more than `need`.
    const std::int32_t need = best - pathValue;
    if (HopefulValue(game) <= need) {
        return 0;
    }
    const PositionKey key = KeyOf(game);
    if (const auto known = valued.find(key); known != valued.end()) {
        const Valuation& valuation = known->second;
        if (valuation.lower == valuation.upper || valuation.upper <= need) {
            best = std::max(best, pathValue + valuation.lower);
            return valuation.lower;
        }
    }
    if (searchNodes >= nodeBudget) {
        cut = true;
        return 0;
    }
    ++searchNodes;
    ++nodes;

    std::int32_t value = -1;
    GameAction chosen;
    for (const GameAction& action : LegalActions(game)) {
        const std::unique_ptr<PracticeGame> next = game.Clone();
        ApplyAction(*next, action);
        const std::int32_t step = StepValue(game, *next);
        const std::int32_t nextValue = step + Search(*next, pathValue + step);
        if (nextValue > value) {
            value = nextValue;
            chosen = action;
        }
        best = std::max(best, pathValue + value);
        if (cut) {
            break;
        }
    }
    // Every action was searched for more than `need` at least, so when the value is not above
    // it, it is only known not to exceed it.
    valued[key] = {value, std::max(value, need), chosen};
    return value;
}

std::int32_t ClairvoyantSolver::StepValue(const PracticeGame& before,
                                          const PracticeGame& after) const {
    return goal == Goal::Score ? after.Score() - before.Score() : 0;
}

std::int32_t ClairvoyantSolver::EndValue(const PracticeGame& game) const {
    if (!game.IsCleared()) {
        return 0;
    }
    return goal == Goal::Score ? game.FinalScore() - game.Score() : 1;
}

std::int32_t ClairvoyantSolver::HopefulValue(const PracticeGame& game) const {
    if (goal == Goal::Clear) {
        return 1;
    }
    // Each card left is at best the next play of one unbroken run, or a collected star.
    std::int32_t value = 0;
    const std::int32_t cardsLeft = game.Cards().NodeCount();
    for (std::int32_t i = 1; i <= cardsLeft; ++i) {
        value += std::max(PracticeGame::StarPoints, game.Run() + i);
    }
    if (clearable) {
        value += PracticeGame::ClearBonus + PracticeGame::StockCardBonus * game.StockLeft();
    }
    return value;
}

ClairvoyantSolver::PositionKey ClairvoyantSolver::KeyOf(const PracticeGame& game) const {
    const CardsData& cards = game.Cards();
    PositionKey key;
    for (const CardsData::Row& row : cards.rows) {
        for (const auto& node : row) {
            const std::uint64_t bit = std::uint64_t{1} << placeBits.at(PlaceOf(*node));
            key.present |= bit;
            key.faceDown |= node->value == FaceDown ? bit : 0;
            key.locked |= node->locked ? bit : 0;
        }
    }
    key.wasteValue = cards.waste.value;
    key.wasteSuit = cards.waste.suit;
    key.stockLeft = game.StockLeft();
    key.stars = cards.starCount;
    key.run = goal == Goal::Score ? game.Run() : 0;
    return key;
}

std::vector<GameAction> ClairvoyantSolver::BestLine(const PracticeGame& root) const {
    std::vector<GameAction> line;
    const std::unique_ptr<PracticeGame> game = root.Clone();
    while (!game->IsCleared() && !game->IsStuck()) {
        const auto known = valued.find(KeyOf(*game));
        if (known == valued.end() || !ApplyAction(*game, known->second.best)) {
            break;
        }
        line.push_back(known->second.best);
    }
    return line;
}

}  // namespace tarnwick
