#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "assistant/StrongHint.h"
#include "practice/AutoPlaySession.h"
#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "table/TableLayout.h"

namespace tarnwick {

// The players compared on the same deals, in the order the figures are reported. The two
// screen players are the assistant itself, playing the deal through pixels and clicks on
// the simulated desktop with the strategy of the engine-only player above it.
enum class Contender { Clairvoyant, Model, ModelScreen, Strong, StrongScreen, Greedy, Random };
inline constexpr std::size_t ContenderCount = 7;
inline constexpr std::array<Contender, ContenderCount> AllContenders = {
    Contender::Clairvoyant,  Contender::Model,  Contender::ModelScreen, Contender::Strong,
    Contender::StrongScreen, Contender::Greedy, Contender::Random};

std::string_view ContenderName(Contender contender);  // for people
std::string_view ContenderKey(Contender contender);   // for JSON

// One deal played by every contender. The clairvoyant's outcome is its bound: the best score
// it found and whether it found a clear.
struct BaselineSettings {
    std::int32_t games = 200;  // deals per layout: seeds seed, seed + 1, ...
    std::uint64_t seed = 1;
    std::optional<TableLayout> layout;  // without one, every layout
    std::int64_t nodeBudget = ClairvoyantSolver::DefaultNodeBudget;
    // The assistant's strategies to play; without one, both.
    std::optional<HintEngine> strategy;
};

struct DealOutcomes {
    std::array<GameOutcome, ContenderCount> outcomes;
    std::array<double, ContenderCount> seconds{};  // wall time; the only figures that vary
    // The screen players' hint computations, in ms each.
    std::array<std::vector<HintMs>, ContenderCount> hintMs;
    bool boundComplete = true;  // the solver's searches ended within budget
};

// `solver` keeps its memory from deal to deal. Contenders that `settings` leave out keep an
// empty outcome.
DealOutcomes PlayBaselineDeal(std::uint64_t seed, TableLayout layout, ClairvoyantSolver& solver,
                              const BaselineSettings& settings);

struct ContenderFigures {
    std::int32_t games = 0;
    std::int32_t wins = 0;  // layouts cleared
    std::int64_t totalScore = 0;
    double seconds = 0;
    std::vector<HintMs> hintMs;  // the screen players' hint computations

    double WinRate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
    double AverageScore() const { return games > 0 ? static_cast<double>(totalScore) / games : 0; }
    double MsPerGame() const { return games > 0 ? 1000 * seconds / games : 0; }
    // The share-th fraction of the hint times on one clock (0.99: the p99), 0 without any.
    double HintMsAt(double share, double HintMs::*clock = &HintMs::wall) const {
        return tarnwick::HintMsAt(hintMs, share, clock);
    }
};

struct LayoutFigures {
    TableLayout layout = TableLayout::Columns;
    std::array<ContenderFigures, ContenderCount> contenders;
    std::int32_t boundsCut = 0;  // deals on which the node budget cut the solver's search
};

// Whether the contender plays through the screen.
bool OnScreen(Contender contender);

// The strategy an assistant contender follows; nothing for the others.
std::optional<HintEngine> StrategyOf(Contender contender);

// Whether the settings have the contender play (the clairvoyant, greedy and random always).
bool Plays(const BaselineSettings& settings, Contender contender);

// `progress` is told after every deal: deals done and deals in all.
using BaselineProgress = std::function<void(std::int32_t done, std::int32_t total)>;
std::vector<LayoutFigures> RunBaselines(const BaselineSettings& settings,
                                        const BaselineProgress& progress = {});

}  // namespace tarnwick
