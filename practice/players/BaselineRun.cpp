#include "practice/players/BaselineRun.h"

#include <chrono>
#include <memory>

#include "practice/players/GreedyPlayer.h"
#include "practice/players/ModelPlayer.h"
#include "practice/players/RandomPlayer.h"
#include "practice/players/StrongPlayer.h"
#include "table/TableDeal.h"

namespace tarnwick {

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

GameOutcome Bound(const PracticeGame& game, ClairvoyantSolver& solver, bool& complete) {
    const SolverResult result = solver.Solve(game);
    complete = result.complete;
    GameOutcome outcome;
    outcome.cleared = result.clearable;
    outcome.score = result.bestScore;
    outcome.actions = static_cast<std::int32_t>(result.line.size());
    return outcome;
}

std::unique_ptr<GamePlayer> MakePlayer(Contender contender, std::uint64_t seed) {
    switch (contender) {
        case Contender::Model:
            return std::make_unique<ModelPlayer>();
        case Contender::Strong:
            return std::make_unique<StrongPlayer>();
        case Contender::Greedy:
            return std::make_unique<GreedyPlayer>();
        case Contender::Random:
            return std::make_unique<RandomPlayer>(seed);
        case Contender::Clairvoyant:
            break;  // it plays no game of its own: it solves the deal
    }
    return nullptr;
}

}  // namespace

std::string_view ContenderName(Contender contender) {
    switch (contender) {
        case Contender::Clairvoyant:
            return "clairvoyant solver";
        case Contender::Model:
            return "Tarnwick (model, no pixels)";
        case Contender::Strong:
            return "Tarnwick strong (no pixels)";
        case Contender::Greedy:
            return "greedy";
        case Contender::Random:
            return "random";
    }
    return "";
}

std::string_view ContenderKey(Contender contender) {
    switch (contender) {
        case Contender::Clairvoyant:
            return "clairvoyant";
        case Contender::Model:
            return "model";
        case Contender::Strong:
            return "strong";
        case Contender::Greedy:
            return "greedy";
        case Contender::Random:
            return "random";
    }
    return "";
}

bool Plays(const BaselineSettings& settings, Contender contender) {
    if (contender == Contender::Model) {
        return settings.strategy.value_or(HintEngine::Specified) == HintEngine::Specified;
    }
    if (contender == Contender::Strong) {
        return settings.strategy.value_or(HintEngine::Strong) == HintEngine::Strong;
    }
    return true;
}

DealOutcomes PlayBaselineDeal(std::uint64_t seed, TableLayout layout, ClairvoyantSolver& solver,
                              const BaselineSettings& settings) {
    const std::unique_ptr<PracticeGame> opened = OpenGame(DealCards(seed, layout));
    DealOutcomes deal;
    for (std::size_t i = 0; i < ContenderCount; ++i) {
        if (!Plays(settings, AllContenders[i])) {
            continue;
        }
        const Clock::time_point start = Clock::now();
        if (AllContenders[i] == Contender::Clairvoyant) {
            deal.outcomes[i] = Bound(*opened, solver, deal.boundComplete);
        } else {
            const std::unique_ptr<PracticeGame> game = opened->Clone();
            deal.outcomes[i] = PlayOut(*game, *MakePlayer(AllContenders[i], seed));
        }
        deal.seconds[i] = SecondsSince(start);
    }
    return deal;
}

std::vector<LayoutFigures> RunBaselines(const BaselineSettings& settings,
                                        const BaselineProgress& progress) {
    std::vector<TableLayout> layouts(AllTableLayouts.begin(), AllTableLayouts.end());
    if (settings.layout) {
        layouts = {*settings.layout};
    }
    std::vector<LayoutFigures> figures;
    ClairvoyantSolver solver(settings.nodeBudget);
    const std::int32_t total = settings.games * static_cast<std::int32_t>(layouts.size());
    std::int32_t done = 0;
    for (TableLayout layout : layouts) {
        LayoutFigures& row = figures.emplace_back();
        row.layout = layout;
        for (std::int32_t g = 0; g < settings.games; ++g) {
            const DealOutcomes deal = PlayBaselineDeal(
                settings.seed + static_cast<std::uint64_t>(g), layout, solver, settings);
            row.boundsCut += deal.boundComplete ? 0 : 1;
            if (progress) {
                progress(++done, total);
            }
            for (std::size_t i = 0; i < ContenderCount; ++i) {
                if (!Plays(settings, AllContenders[i])) {
                    continue;
                }
                ContenderFigures& contender = row.contenders[i];
                contender.games += 1;
                contender.wins += deal.outcomes[i].cleared ? 1 : 0;
                contender.totalScore += deal.outcomes[i].score;
                contender.seconds += deal.seconds[i];
            }
        }
    }
    return figures;
}

}  // namespace tarnwick
