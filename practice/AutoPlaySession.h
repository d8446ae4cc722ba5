#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "assistant/RunWatch.h"
#include "assistant/StrongHint.h"
#include "game/GameCounters.h"
#include "image/PageScale.h"
#include "practice/AutoPlayTarget.h"
#include "table/PracticeTable.h"
#include "table/TableLayout.h"

namespace tarnwick {

struct AutoPlayOptions {
    std::int32_t games = 5;
    std::uint64_t seed = 1;
    std::optional<TableLayout> layout;  // without one, each deal's own layout
    std::int32_t speedMs = 500;         // the play speed: three worker cycles
    std::int32_t jitter = 0;            // colour noise of the table's picture
    PageScale scale;                    // the browser's device scale on the simulated screen
    TableSkin skin = TableSkin::Practice;
    HintEngine strategy = HintEngine::Specified;
    // A game that has not ended after this many worker cycles counts as stuck.
    std::int64_t maxCyclesPerGame = 3000;
    // How long the run looks for the game (a window that could hold it, then its board
    // read in that window) before it ends with RunEnd::NoGameFound.
    std::uint32_t gameSearchMs = 18000;
};

// One game as the table ended it and as the assistant counted it.
struct AutoPlayGame {
    FinishedGame table;
    bool tableRecorded = true;  // false when the table's records cannot be seen (live play)
    std::int32_t assistantScore = 0;
    std::size_t hints = 0;    // hint computations in this game
    double hintMsMean = 0.0;  // wall time per hint computation
};

// One hint computation's time in ms: on the wall clock, as the user waits for it, and on the
// processor, as it would take on an idle one.
struct HintMs {
    double wall = 0.0;
    double cpu = 0.0;
};

// The share-th fraction of the hint times on one clock (0.99: the p99), 0 without any.
double HintMsAt(const std::vector<HintMs>& times, double share,
                double HintMs::*clock = &HintMs::wall);

struct AutoPlayReport {
    std::vector<AutoPlayGame> games;
    std::int32_t wins = 0;
    // The assistant's counters as they stood when the last game reported was counted.
    GameCounters assistantCounters;
    // The table's, counted from the games reported.
    GameCounters tableCounters;
    std::int64_t cycles = 0;  // hint computations up to the last counted game
    bool stuck = false;
    bool interrupted = false;  // the user stopped the run (Ctrl+C)
    bool tableRecorded = true;
    std::int32_t clicksOutside = 0;  // button presses that did not reach the game window
    double hintP50Ms = 0.0;
    double hintP99Ms = 0.0;
    std::vector<HintMs> hintMs;  // every hint computation of the games reported
    std::uint32_t virtualMs = 0;
    double wallMs = 0.0;
    RunEnd end = RunEnd::None;
};

// Plays games of the practice table with the assistant, end to end through pixels and
// clicks only: the table is a browser-like window on a simulated desktop beside other
// windows (one of them the assistant's own), and the board's worker runs as an auto-play
// run would, until the requested number of games is counted or the run ends by itself.
// Everything but the wall-clock figures is the same for the same options.
AutoPlayReport RunAutoPlay(const AutoPlayOptions& options,
                           const std::function<void(const AutoPlayGame&)>& onGame = {});

// The same run on another target: a real display with the table in a window of its own.
// The options' seed, layout and jitter are the table's business there and are not used.
AutoPlayReport RunAutoPlayOn(AutoPlayTarget& target, const AutoPlayOptions& options,
                             const std::function<void(const AutoPlayGame&)>& onGame = {});

}  // namespace tarnwick
