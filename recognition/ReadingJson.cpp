/*
 * Turns a board's last reading into JSON, either from an existing board or from a picture read by
 * a temporary one. Both ways share ReadingToJson, so their output has the same shape.
 */
#include "recognition/ReadingJson.h"

#include <string>

#include "recognition/ScreenKind.h"

namespace tarnwick {

Json ReadingToJson(const CReruZidavodovBoard& board) {
    Json reading{{"screen", std::string(ScreenKindName(board.lastScreen))},
                 {"status", board.statusText.Get()},
                 {"boardVisible", board.boardVisible.load()},
                 {"alternateLayout", board.alternateLayout},
                 {"undoVisible", board.undoVisible},
                 {"counters",
                  {{"gamesPlayed", board.gamesPlayed},
                   {"tokens", board.tokens},
                   {"lastScore", board.lastScore},
                   {"bestTokens", board.bestTokens}}}};
    // For other screens the key is left out altogether rather than written as an empty position.
    if (board.lastScreen == ScreenKind::Board) {
        reading["position"] = PositionToJson(board.liveState);
    }
    return reading;
}

Json ReadCaptureToJson(const CExtBitmap& image) {
    // A new board for each picture keeps state from an earlier reading out of the result.
    CReruZidavodovBoard board;
    board.ReadBoard({}, &image);
    return ReadingToJson(board);
}

}  // namespace tarnwick
