#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "table/TableLayout.h"

namespace tarnwick {

// The players compared on the same deals, in the order the figures are reported.
enum class Contender { Clairvoyant, Model, Greedy, Random };
inline constexpr std::size_t ContenderCount = 4;
inline constexpr std::array<Contender, ContenderCount> AllContenders = {
    Contender::Clairvoyant, Contender::Model, Contender::Greedy, Contender::Random};

std::string_view ContenderName(Contender contender);  // for people
std::string_view ContenderKey(Contender contender);   // for JSON

// One deal played by every contender. The clairvoyant's outcome is its bound: the best score
// it found and whether it found a clear.
struct DealOutcomes {
    std::array<GameOutcome, ContenderCount> outcomes;
    std::array<double, ContenderCount> seconds{};  // wall time; the only figure that varies
    bool boundComplete = true;                     // the solver's searches ended within budget
};

// `solver` keeps its memory from deal to deal.
DealOutcomes PlayBaselineDeal(std::uint64_t seed, TableLayout layout, ClairvoyantSolver& solver);

struct ContenderFigures {
    std::int32_t games = 0;
    std::int32_t wins = 0;  // layouts cleared
    std::int64_t totalScore = 0;
    double seconds = 0;

    double WinRate() const { return games > 0 ? static_cast<double>(wins) / games : 0; }
    double AverageScore() const { return games > 0 ? static_cast<double>(totalScore) / games : 0; }
    double MsPerGame() const { return games > 0 ? 1000 * seconds / games : 0; }
};

struct LayoutFigures {
    TableLayout layout = TableLayout::Columns;
    std::array<ContenderFigures, ContenderCount> contenders;
    std::int32_t boundsCut = 0;  // deals on which the node budget cut the solver's search
};

struct BaselineSettings {
    std::int32_t games = 200;  // deals per layout: seeds seed, seed + 1, ...
    std::uint64_t seed = 1;
    std::optional<TableLayout> layout;  // without one, every layout
    std::int64_t nodeBudget = ClairvoyantSolver::DefaultNodeBudget;
};

std::vector<LayoutFigures> RunBaselines(const BaselineSettings& settings);

}  // namespace tarnwick
