#pragma once

#include <cstdint>
#include <optional>

#include "game/CardsData.h"
#include "game/ScreenKind.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// What one look at the game area saw. It depends on the pictures and nothing else.
struct Reading {
    ScreenKind screen = ScreenKind::None;
    // Board: the layout and the piles as read, links rebuilt. Moving: what could be read of
    // the layout while a card was in flight (not a position to play from).
    CardsData position;
    bool alternateLayout = false;  // Board and Moving
    bool undoVisible = false;      // Board and Moving: the game's Undo button is shown
    // ScoreScreen and PlayAgain: the score the screen shows (0 when unreadable).
    std::int32_t score = 0;
    // PlayAgain: the button's face in the game window's coordinates.
    std::optional<Rect> playAgainFace;
};

// The game window around the game area, as captured when the area was located, and the
// area's anchor in it: the page draws the play-again button and its score outside the game
// area. Without it a reading never sees the play-again screen.
struct AroundGameArea {
    const PixelBuffer* window = nullptr;
    Point anchor;
};

}  // namespace tarnwick
