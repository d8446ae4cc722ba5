#pragma once

#include <cstdint>

#include "table/art/Canvas.h"
#include "table/art/DigitArt.h"

namespace tarnwick {

// The parts of the page around the game area, in game-area pixels (so outside 0..569 and
// 0..379 where they lie beside the game).

// The anchor marker, 11 x 11, centred on the anchor point.
void PaintAnchorMarker(Canvas& canvas);
inline constexpr Rect AnchorMarkerArea = {580, 37, 591, 48};

// The play-again button beside the game area: a dark label with an orange rim and lip;
// `shaded` draws it as under the mouse, with a light ring. Its left edge lies at
// PlayAgainEdgeLeft, PlayAgainEdgeTop.
void PaintPlayAgainButton(Canvas& canvas, bool shaded);
inline constexpr std::int32_t PlayAgainEdgeLeft = 598;
inline constexpr std::int32_t PlayAgainEdgeTop = 60;
inline constexpr std::int32_t PlayAgainEdgeHeight = 23;

// The score above the game area, white on the black header band.
void PaintPlayAgainScore(Canvas& canvas, std::int32_t score, PlayAgainFont font);
inline constexpr Rect PlayAgainScoreArea = {409, -104, 479, -83};

// The small marker that makes the reader blank out a square of every capture.
void PaintBlankOutMarker(Canvas& canvas);
inline constexpr Rect BlankOutMarkerArea = {505, 227, 515, 234};

}  // namespace tarnwick
