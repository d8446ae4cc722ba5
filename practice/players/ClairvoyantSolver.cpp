/*
 * Hands a game's cards, with their true faces, to an exact search and translates the line it finds
 * back into the game's own actions.
 */
#include "practice/players/ClairvoyantSolver.h"

namespace tarnwick {

bool LoadKnownGame(const PracticeGame& game, KnownGame& known) {
    std::vector<Card> faces;
    for (const CardsData::Row& row : game.Cards().rows) {
        // The faces carry no card index; their row-by-row order is what ties them to the cards.
        for (const auto& node : row) {
            faces.push_back(game.TrueFace(*node));
        }
    }
    if (!known.Load(game.Cards(), faces, game.StockCards(), game.Score(), game.Run())) {
        return false;
    }
    known.SetDealsByItself(game.IsAlternate());
    return true;
}

SolverResult ClairvoyantSolver::Solve(const PracticeGame& game) {
    SolverResult result;
    KnownGame known;
    // A game that cannot be loaded yields its final score as the bound, marked incomplete, with an
    // empty line.
    if (!LoadKnownGame(game, known)) {
        result.bestScore = game.FinalScore();
        result.complete = false;
        return result;
    }
    const ExactResult exact = solver.Solve(known, nodeBudget);
    result.bestScore = exact.bestScore;
    result.clearable = exact.clearable;
    result.complete = exact.status == SolveStatus::Solved;
    result.nodes = exact.nodes;
    // The line's cards by row and index among the cards still present, as the game names them.
    KnownPosition position = known.Start();
    CoverLinks links;
    for (const int action : exact.line) {
        // The links and the index in the row belong to the position before the action. Once the
        // middle of three cards in a row is gone, the third has index 1, not 2, so the position
        // advances only at the end of each step.
        known.Link(position, links);
        if (action == KnownGame::SpendStarAction) {
            result.line.push_back({ActionKind::SpendStar});
        } else if (action == KnownGame::DealAction) {
            result.line.push_back({ActionKind::DealFromStock});
        } else {
            result.line.push_back({ActionKind::Play, known.Layout().RowOf(action),
                                   known.Layout().IndexInRow(action, position.present)});
        }
        position = known.After(position, links, action);
    }
    return result;
}

}  // namespace tarnwick
