#pragma once

#include "capture/CExtBitmap.h"
#include "game/CReruZidavodovBoard.h"
#include "game/GameJson.h"

namespace tarnwick {

// What the board's last reading saw, as JSON: the screen kind, the status text, the
// board flags, the counters, and the position when the board was read at rest:
// {"screen", "status", "boardVisible", "alternateLayout", "undoVisible",
//  "counters": {"gamesPlayed", "tokens", "lastScore", "bestTokens"}, "position"}.
// The practice table writes its truth in the same shape, so the two compare with ==.
Json ReadingToJson(const CReruZidavodovBoard& board);

// Reads a captured game area with a freshly built board that plays nothing and presses no
// button, and returns the reading as JSON. The installed desktop stands for the screen
// around the picture.
Json ReadCaptureToJson(const CExtBitmap& image);

}  // namespace tarnwick
