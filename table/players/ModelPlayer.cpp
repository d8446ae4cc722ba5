/*
 * Plays the first move of the deepest acceptable line found on the game's own cards.
 */
#include "table/players/ModelPlayer.h"

#include <algorithm>
#include <vector>

#include "game/CReruZidavodovBoard.h"
#include "game/MoveSearch.h"

namespace tarnwick {

GameAction ModelPlayer::NextAction(const PracticeGame& game) {
    for (int depth = CReruZidavodovBoard::DeepestSearch; depth >= 0; --depth) {
        std::vector<Move> line;
        if (SearchLine(game.Cards(), line, depth).result == 0 || line.empty()) {
            continue;
        }
        // An empty line would pass this test too, but it was skipped above. A shallower search may
        // still find a mixed line.
        if (std::all_of(line.begin(), line.end(), [](const Move& m) { return m.isStarMove; })) {
            continue;
        }
        return ActionOf(line.front());
    }
    return ActionWithoutPlay(game);
}

}  // namespace tarnwick
