#pragma once

#include "assistant/GameTracker.h"
#include "game/GameJson.h"
#include "look/CExtBitmap.h"
#include "recognition/Reading.h"

namespace tarnwick {

// What a board made of its last reading, as JSON: the screen kind, the status text, the
// board flags, the counters, and the position when the board was read at rest:
// {"screen", "status", "boardVisible", "alternateLayout", "undoVisible",
//  "counters": {"gamesPlayed", "tokens", "lastScore", "bestTokens"}, "position"}.
// The practice table writes its truth in the same shape, so the two compare with ==.
Json ReadingToJson(const GameTracker& tracker);

// Reads a captured game area as a board that has seen nothing before and plays nothing
// would, and returns that board's reading as JSON. No desktop is involved. `around` lets it
// see the play-again screen.
Json ReadCaptureToJson(const CExtBitmap& image, const AroundGameArea& around = {});

}  // namespace tarnwick
