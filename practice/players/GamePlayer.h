#pragma once

#include <cstdint>
#include <memory>

#include "practice/players/GameAction.h"
#include "table/PracticeGame.h"
#include "table/TableDeal.h"

namespace tarnwick {

// A player of the practice game's engine, without pixels: it sees the game as the assistant
// would (face-down cards as FaceDown) unless it chooses to look further.
class GamePlayer {
  public:
    virtual ~GamePlayer() = default;
    // The next action on a game that is neither cleared nor stuck; one the game accepts.
    virtual GameAction NextAction(const PracticeGame& game) = 0;
};

struct GameOutcome {
    bool cleared = false;
    std::int32_t score = 0;  // the game's final score
    std::int32_t actions = 0;
    bool refused = false;  // the player chose an action the game refused; the game stopped there
};

// A new game of the deal with its waste opened, as the table starts every game.
std::unique_ptr<PracticeGame> OpenGame(const TableDeal& deal);

// Lets the player act until the layout is cleared or nothing can change the game any more.
// Every action uses up a layout card, a stock card or a star, and stars come only from layout
// cards, so this ends.
GameOutcome PlayOut(PracticeGame& game, GamePlayer& player);

}  // namespace tarnwick
