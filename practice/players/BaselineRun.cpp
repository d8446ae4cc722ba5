/*
 * Plays the same seeded deals with several contenders and sums their figures per layout.
 * RunBaselines walks the layouts and seeds, PlayBaselineDeal plays one deal with each contender
 * the settings admit, and the results land in arrays indexed by the contender's place in
 * AllContenders. A contender goes one of three ways: the solver searches the opened deal, a screen
 * player runs an auto-play session from the seed, and the others play out a clone. One solver
 * serves the entire run.
 */
#include "practice/players/BaselineRun.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "practice/AutoPlaySession.h"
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

// Puts the solver's result in the shape of a played game, with the length of its line as the
// number of actions. The flag is overwritten on each call and is also false when the solver could
// not load the game.
GameOutcome Bound(const PracticeGame& game, ClairvoyantSolver& solver, bool& complete) {
    const SolverResult result = solver.Solve(game);
    complete = result.complete;
    GameOutcome outcome;
    outcome.cleared = result.clearable;
    outcome.score = result.bestScore;
    outcome.actions = static_cast<std::int32_t>(result.line.size());
    return outcome;
}

// The assistant plays the one deal on the simulated desktop, as `tarnwick-cli play` does.
GameOutcome PlayOnScreen(std::uint64_t seed, TableLayout layout, HintEngine strategy,
                         std::vector<HintMs>& hintMs) {
    AutoPlayOptions options;
    options.games = 1;
    options.seed = seed;
    options.layout = layout;
    options.strategy = strategy;
    const AutoPlayReport report = RunAutoPlay(options);
    hintMs = report.hintMs;
    GameOutcome outcome;
    if (report.games.empty()) {
        outcome.refused = true;  // the run ended before the game did (stuck)
        return outcome;
    }
    // The table's own record is taken, not the assistant's count, so a miscount by the assistant
    // does not change these figures.
    const FinishedGame& game = report.games.front().table;
    outcome.cleared = game.cleared;
    outcome.score = game.score;
    outcome.actions = game.actions;
    return outcome;
}

// Null for the three contenders that PlayBaselineDeal handles before it gets here. The caller
// dereferences the result unchecked, so a new contender needs either a player here or a branch
// there. The random player gets the deal's seed, which ties its choices to the deal.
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
        case Contender::ModelScreen:
        case Contender::StrongScreen:
            break;  // the solver solves the deal; the screen players play the table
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
        case Contender::ModelScreen:
            return "specified (screen)";
        case Contender::Strong:
            return "Tarnwick strong (no pixels)";
        case Contender::StrongScreen:
            return "strong (screen)";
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
        case Contender::ModelScreen:
            return "specifiedScreen";
        case Contender::Strong:
            return "strong";
        case Contender::StrongScreen:
            return "strongScreen";
        case Contender::Greedy:
            return "greedy";
        case Contender::Random:
            return "random";
    }
    return "";
}

bool OnScreen(Contender contender) {
    return contender == Contender::ModelScreen || contender == Contender::StrongScreen;
}

// PlayBaselineDeal dereferences the result for the contenders OnScreen names, so each of those
// must have a strategy here.
std::optional<HintEngine> StrategyOf(Contender contender) {
    switch (contender) {
        case Contender::Model:
        case Contender::ModelScreen:
            return HintEngine::Specified;
        case Contender::Strong:
        case Contender::StrongScreen:
            return HintEngine::Strong;
        default:
            return std::nullopt;
    }
}

bool Plays(const BaselineSettings& settings, Contender contender) {
    // A contender is left out only when it has a strategy, the settings name one and the two
    // differ: with Strong set, Model and ModelScreen sit out and the other five play.
    const std::optional<HintEngine> strategy = StrategyOf(contender);
    return !strategy || !settings.strategy || settings.strategy == strategy;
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
        } else if (OnScreen(AllContenders[i])) {
            deal.outcomes[i] =
                PlayOnScreen(seed, layout, *StrategyOf(AllContenders[i]), deal.hintMs[i]);
        } else {
            // The solver reads the opened game through a const reference, but a player changes the
            // game it plays, so each one gets a fresh copy of the opening position.
            const std::unique_ptr<PracticeGame> game = opened->Clone();
            deal.outcomes[i] = PlayOut(*game, *MakePlayer(AllContenders[i], seed));
        }
        // Covers everything its branch did, including the cloning or the whole simulated session.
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
        // The reference stays valid through the loop body because figures grows only when the next
        // layout starts.
        LayoutFigures& row = figures.emplace_back();
        row.layout = layout;
        for (std::int32_t g = 0; g < settings.games; ++g) {
            // The seeds restart for each layout: seed 1 with 200 games gives seeds 1 to 200 on
            // every one.
            const DealOutcomes deal = PlayBaselineDeal(
                settings.seed + static_cast<std::uint64_t>(g), layout, solver, settings);
            // A deal the solver could not load is counted too, since its result is also marked
            // incomplete.
            row.boundsCut += deal.boundComplete ? 0 : 1;
            if (progress) {
                progress(++done, total);
            }
            for (std::size_t i = 0; i < ContenderCount; ++i) {
                if (!Plays(settings, AllContenders[i])) {
                    continue;
                }
                ContenderFigures& contender = row.contenders[i];
                // A refused outcome counts here like a finished one, so it stays in the
                // denominator of the win rate and the averages.
                contender.games += 1;
                contender.wins += deal.outcomes[i].cleared ? 1 : 0;
                contender.totalScore += deal.outcomes[i].score;
                contender.seconds += deal.seconds[i];
                // The times are pooled, not summarised per deal, so that a percentile can be taken
                // over all of the contender's hints.
                contender.hintMs.insert(contender.hintMs.end(), deal.hintMs[i].begin(),
                                        deal.hintMs[i].end());
            }
        }
    }
    return figures;
}

}  // namespace tarnwick
