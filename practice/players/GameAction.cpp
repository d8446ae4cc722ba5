/*
 * Turns what a player may do into GameAction values and carries them out on a game. Plays go by
 * row and index into the current cards, so an action holds only for a position with the same rows.
 */
#include "practice/players/GameAction.h"

#include "game/PlayRules.h"

namespace tarnwick {

std::vector<GameAction> LegalActions(const PracticeGame& game) {
    std::vector<Move> plays;
    ListPlayableMoves(game.Cards(), plays);
    std::vector<GameAction> actions;
    for (const Move& play : plays) {
        actions.push_back(ActionOf(play));
    }
    if (game.StarPileActive()) {
        actions.push_back({ActionKind::SpendStar});
    }
    // The alternate table deals by itself, only once nothing else can be done.
    if (game.StockLeft() > 0 && (!game.IsAlternate() || actions.empty())) {
        // With three stock cards and one play open, the standard table lists the deal too; the
        // alternate one leaves it out.
        actions.push_back({ActionKind::DealFromStock});
    }
    return actions;
}

bool ApplyAction(PracticeGame& game, const GameAction& action) {
    Card moved;
    switch (action.kind) {
        case ActionKind::Play: {
            const CardsData& cards = game.Cards();
            // Row and index are checked against the cards as they are now, so a stale action is
            // refused instead of read out of bounds: index 3 in a row of 3 returns false.
            if (action.row < 0 || action.row >= CardsData::MaxRows) {
                return false;
            }
            const CardsData::Row& row = cards.rows[action.row];
            if (action.index < 0 || static_cast<std::size_t>(action.index) >= row.size()) {
                return false;
            }
            return game.Play(row[action.index].get(), moved);
        }
        case ActionKind::SpendStar:
            return game.SpendStar();
        case ActionKind::DealFromStock:
            return game.DealFromStock(moved);
    }
    return false;
}

GameAction ActionWithoutPlay(const PracticeGame& game) {
    return {game.StockLeft() > 0 ? ActionKind::DealFromStock : ActionKind::SpendStar};
}

GameAction ActionOf(const Move& move) {
    if (move.isStarMove) {
        return {ActionKind::SpendStar};
    }
    return {ActionKind::Play, move.row, move.index};
}

GameAction ActionOfHint(const std::vector<Move>& hint, const PracticeGame& game) {
    if (!hint.empty()) {
        const Move& first = hint.front();
        // A first move at or below the click limit is no layout card, so its row and index must
        // not become a play.
        if (first.isStarMove || first.clickY < GamePoints::LayoutClickLimitY) {
            return ActionOf(first);
        }
    }
    return ActionWithoutPlay(game);
}

}  // namespace tarnwick
