#pragma once

#include <cstdint>

#include "table/PracticeTable.h"

namespace tarnwick {

// A finished game with the window's counters after it. The counters run over the whole
// session of the window, across new games started from the menu.
struct GameRecord {
    FinishedGame game;
    std::int32_t gamesPlayed = 0;
    std::int32_t tokens = 0;  // the games' scores added up
    std::int32_t best = 0;    // the best token total so far
};

}  // namespace tarnwick
