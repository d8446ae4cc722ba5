#pragma once

#include <cstdint>

#include "game/GameCounters.h"
#include "table/PracticeTable.h"

namespace tarnwick {

// A finished game with the window's counters after it. The counters run over the whole
// session of the window, across new games started from the menu.
struct GameRecord {
    FinishedGame game;
    GameCounters counters;
};

}  // namespace tarnwick
