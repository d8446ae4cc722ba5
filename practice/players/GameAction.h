#pragma once

#include <cstdint>
#include <vector>

#include "game/Move.h"
#include "table/PracticeGame.h"

namespace tarnwick {

enum class ActionKind { Play, SpendStar, DealFromStock };

// One thing a player does on a practice game. A play names its card by row and index in the
// game's CardsData, so the same action applies to a clone of the game.
struct GameAction {
    ActionKind kind = ActionKind::DealFromStock;
    std::int32_t row = 0;
    std::int32_t index = 0;

    friend bool operator==(const GameAction&, const GameAction&) = default;
};

// Every action the game accepts now: the plays in the order of ListPlayableMoves, then the
// star when it can be spent, then the deal when the stock holds cards. Never Undo.
std::vector<GameAction> LegalActions(const PracticeGame& game);

// Makes the action; false, with nothing changed, when the game refuses it.
bool ApplyAction(PracticeGame& game, const GameAction& action);

// What a player does when it makes no play: deal from the stock, else spend a star, which is
// then the only action the game still accepts. Only for a game that is not stuck.
GameAction ActionWithoutPlay(const PracticeGame& game);

// The action that clicks what a search move clicks: a card play or spending a star.
GameAction ActionOf(const Move& move);

// What a player does on a hint: its first move when that plays a layout card or spends the
// star; otherwise (no hint, or one that clicks the stock or its button) what it does
// without a play.
GameAction ActionOfHint(const std::vector<Move>& hint, const PracticeGame& game);

}  // namespace tarnwick
