#pragma once

#include <cstdint>

#include "table/art/Canvas.h"

namespace tarnwick {

// The game's screens other than the board, each filling the 570 x 380 game area. Each
// carries the small pictures the reader knows it by at their places.
void PaintSplash(Canvas& canvas);                           // screen 1
void PaintInterlude(Canvas& canvas);                        // screen 2
void PaintLoading(Canvas& canvas);                          // screen 3
void PaintScoreScreen(Canvas& canvas, std::int32_t score);  // screen 5
void PaintGameOver(Canvas& canvas);  // the game area while the play-again button shows
void PaintNothing(Canvas& canvas);   // an empty page: nothing of the game yet

// Where the score screen's number starts.
inline constexpr std::int32_t ScoreNumberX = 428;
inline constexpr std::int32_t ScoreNumberY = 319;

}  // namespace tarnwick
