#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "assistant/GameTracker.h"
#include "assistant/HintChoice.h"
#include "assistant/RecentLog.h"
#include "game/GameCounters.h"
#include "game/Move.h"

namespace tarnwick {

// What the board knows that more than one thread reads: the window's thread paints and
// reports it while a pass of the worker or of the hint thread updates it. It lives behind
// the board's state lock (Board::State()).
struct BoardState {
    // How many hint timings and counted games a long run keeps.
    static constexpr std::size_t KeptHintTimings = 1 << 16;
    static constexpr std::size_t KeptCountedGames = 1 << 12;

    // The time one hint computation after its reading took, in microseconds: on the wall
    // clock, as the user waits for it, and on the processor, as it would take on an idle one.
    struct HintTiming {
        double wallMicros = 0.0;
        double cpuMicros = 0.0;
    };

    // For reports of a run: a game the board counted, with the clock, the number of hint
    // computations made before and the counters just after.
    struct CountedGame {
        std::int32_t score = 0;
        std::uint32_t tick = 0;
        std::uint64_t hints = 0;
        GameCounters counters;
    };

    GameTracker tracker;
    // The hint the panel shows, and the copy taken when it was shown.
    std::vector<Move> hintMoves;
    std::vector<Move> shownHint;
    // The probe of hint selection: a pass works on a copy and puts it back.
    ProbeState probe;
    RecentLog<CountedGame> countedGames{KeptCountedGames};
    RecentLog<HintTiming> hintTimes{KeptHintTimings};
    // The scale in percent at which the game was last seen but could not be read, for the
    // status GameShownScaled.
    std::int32_t seenScalePercent = 0;
    // Why the last worker ended by a fault; empty while none did.
    std::string workerFault;
};

}  // namespace tarnwick
