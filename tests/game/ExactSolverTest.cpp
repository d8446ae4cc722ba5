/*
 * Checks the solver by how its calls end, by replaying the lines it returns, and by comparing a
 * reused solver with a fresh one. Known turns a deal into the game to solve, FirstPlay picks an
 * action to score, and ScoreOfLine replays a line to confirm its score. Solve is repeated without
 * clearing, while Clear comes before ScoreAfter when the solver has worked on something else. Node
 * counts are compared too, so that extra or saved work shows.
 */
#include "game/ExactSolver.h"

#include <gtest/gtest.h>

#include <bit>
#include <stop_token>
#include <string>
#include <vector>

#include "game/GameScoring.h"
#include "game/KnownGame.h"
#include "practice/players/ClairvoyantSolver.h"
#include "practice/players/GamePlayer.h"
#include "table/TableDeal.h"
#include "tests/table/HandDeal.h"

namespace tarnwick {

namespace {

// A failed load is recorded without ending the test, since ASSERT cannot be used in a function
// that returns a value.
KnownGame Known(const TableDeal& deal) {
    KnownGame known;
    EXPECT_TRUE(LoadKnownGame(*OpenGame(deal), known));
    return known;
}

// Four cards that clear when played 4, 5, 6, 7 on the waste 5.
TableDeal SmallDeal() {
    // Row 0 covers row 2, so the 4 must go before the 5 and the 6 before the 7. The lone 5 in the
    // second list becomes the waste and leaves no stock.
    return HandDeal({{0, 113, "4b"}, {2, 113, "5b"}, {0, 170, "6b"}, {2, 170, "?7b"}}, {"5b"});
}

// The final score of the line, which must be playable from the start.
std::int32_t ScoreOfLine(const KnownGame& game, const std::vector<int>& line) {
    KnownPosition position = game.Start();
    CoverLinks links;
    for (const int action : line) {
        // Links describe one position, so they are made again before each action.
        game.Link(position, links);
        position = game.After(position, links, action);
    }
    return game.FinalScore(position);
}

int FirstPlay(const KnownGame& game) {
    CoverLinks links;
    game.Link(game.Start(), links);
    const NodeMask playable = game.Playable(game.Start(), links);
    // The lowest set bit is the card's number: a mask of 0110 gives card 1. An empty mask would
    // give its width, which is no card, so dealing is chosen instead.
    return playable != 0 ? std::countr_zero(playable) : KnownGame::DealAction;
}

TEST(ExactSolver, ReportsHowEachCallEnded) {
    struct Case {
        std::string name;
        TableDeal deal;
        std::int64_t budget;
        bool stopFirst;
        SolveStatus expected;
    };
    const Case cases[] = {
        {"small deal solved", SmallDeal(), ExactSolver::DefaultNodeBudget, false,
         SolveStatus::Solved},
        {"tiny budget", DealCards(1, TableLayout::Columns), 40, false, SolveStatus::BudgetCut},
        {"stopped before the call", DealCards(1, TableLayout::Columns),
         ExactSolver::DefaultNodeBudget, true, SolveStatus::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const KnownGame game = Known(c.deal);
        std::stop_source stop;
        if (c.stopFirst) {
            stop.request_stop();
        }
        ExactSolver solver(14);
        const ExactResult result = solver.Solve(game, c.budget, stop.get_token());
        EXPECT_EQ(result.status, c.expected);
        // Whatever the exit, the line is one to play and scores what the answer says.
        EXPECT_EQ(ScoreOfLine(game, result.line), result.bestScore);
        if (c.stopFirst) {
            EXPECT_EQ(result.nodes, 0);
        }
        // Drops what Solve stored, so that ScoreAfter does its own work and meets the same budget
        // or stop.
        solver.Clear();
        const ExactScore after =
            solver.ScoreAfter(game, FirstPlay(game), c.budget, stop.get_token());
        EXPECT_EQ(after.status, c.expected);
    }
    const ExactResult small = ExactSolver(14).Solve(Known(SmallDeal()));
    EXPECT_TRUE(small.clearable);
    // The run pays one point more with each card, 1 + 2 + 3 + 4 = 10, before the clear bonus.
    EXPECT_EQ(small.bestScore, 1 + 2 + 3 + 4 + GameScoring::ClearBonus);
}

TEST(ExactSolver, AnswersASecondCallAsAFreshSolverDoes) {
    const KnownGame other = Known(DealCards(1, TableLayout::Columns));
    const KnownGame game = Known(DealCards(1, TableLayout::Alternate));
    std::stop_source stopped;
    stopped.request_stop();

    ExactSolver reused(14);
    reused.Solve(other, 40);
    reused.Solve(other, ExactSolver::DefaultNodeBudget, stopped.get_token());
    // The calls before ended on the budget and on the stop, and nothing is cleared here: Solve
    // itself must keep their leftovers out of its answer.
    const ExactResult again = reused.Solve(game);
    const ExactResult fresh = ExactSolver(14).Solve(game);
    EXPECT_EQ(again.status, SolveStatus::Solved);
    EXPECT_EQ(again.status, fresh.status);
    EXPECT_EQ(again.bestScore, fresh.bestScore);
    EXPECT_EQ(again.clearable, fresh.clearable);
    EXPECT_EQ(again.nodes, fresh.nodes);
    EXPECT_EQ(again.line, fresh.line);

    reused.ScoreAfter(other, FirstPlay(other), 40);
    reused.Clear();
    const ExactScore scoreAgain = reused.ScoreAfter(game, FirstPlay(game), 40);
    const ExactScore scoreFresh = ExactSolver(14).ScoreAfter(game, FirstPlay(game), 40);
    EXPECT_EQ(scoreAgain.status, scoreFresh.status);
    EXPECT_EQ(scoreAgain.score, scoreFresh.score);
    EXPECT_EQ(scoreAgain.nodes, scoreFresh.nodes);
}

TEST(ExactSolver, AnswersAsAFreshSolverDoesOnceEarlierSearchesFilledItsTable) {
    // The strong hint keeps one solver per thread and clears it for every sampled deal: the
    // screen's worker and the engine-only player each bring their own history of searches
    // to the same deal, which must not change an answer that the node budget cuts short.
    constexpr std::int64_t Budget = 5000;
    ExactSolver reused(14);
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        SCOPED_TRACE("deal " + std::to_string(seed));
        const KnownGame game = Known(DealCards(seed, TableLayout::Pyramid));
        CoverLinks links;
        game.Link(game.Start(), links);
        std::vector<int> actions;
        for (NodeMask rest = game.Playable(game.Start(), links); rest != 0; rest &= rest - 1) {
            actions.push_back(std::countr_zero(rest));
        }
        actions.push_back(KnownGame::DealAction);
        // Cleared once per deal, not per action: both solvers carry their table through the same
        // actions in the same order, so only the earlier deals could set them apart.
        reused.Clear();
        ExactSolver fresh(14);
        for (const int action : actions) {
            SCOPED_TRACE("action " + std::to_string(action));
            const ExactScore again = reused.ScoreAfter(game, action, Budget);
            const ExactScore first = fresh.ScoreAfter(game, action, Budget);
            ASSERT_EQ(again.score, first.score);
            ASSERT_EQ(again.nodes, first.nodes);
        }
    }
}

}  // namespace

}  // namespace tarnwick
