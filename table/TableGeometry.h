#pragma once

#include <cstdint>

#include "game/GameScoring.h"

namespace tarnwick::TableGeometry {

// Places on the 570 x 380 game area, in game-area pixels (origin top-left). A card's place
// is the top-left corner of its outline, the point at which the reader recognises it.
inline constexpr int32_t GameAreaWidth = 570;
inline constexpr int32_t GameAreaHeight = 380;

// A card's outline: the star pile's marker probe at (x + 29, y + 8) lies on the card, and a
// card on the waste at x = 313 ends left of the motion probes at x = 354.
inline constexpr int32_t CardWidth = 38;
inline constexpr int32_t CardHeight = 52;

// Standard layout: row r lies on the scan line y = 227 - 10 r (r = 0 to 17), cards at
// 110 <= x < 518, at least 53 pixels apart within a row.
inline constexpr int32_t StandardRowCount = 18;
inline constexpr int32_t StandardFirstLineY = 227;
inline constexpr int32_t StandardLineStep = 10;
inline constexpr int32_t StandardMinX = 110;
inline constexpr int32_t StandardEndX = 518;
// Alternate layout: scan lines y = 270, 265, ... 145; cards at 169 <= x < 475.
inline constexpr int32_t AlternateFirstLineY = 270;
inline constexpr int32_t AlternateLastLineY = 145;
inline constexpr int32_t AlternateLineStep = 5;
inline constexpr int32_t AlternateMinX = 169;
inline constexpr int32_t AlternateEndX = 475;
inline constexpr int32_t MinCardSpacing = 53;

inline constexpr int32_t StandardLineY(int32_t row) {
    return StandardFirstLineY - StandardLineStep * row;
}

// The single piles.
inline constexpr int32_t WasteX = 313;
inline constexpr int32_t WasteY = 306;
inline constexpr int32_t AlternateWasteY = 298;  // tried first in the alternate layout
inline constexpr int32_t StockX = 242;
inline constexpr int32_t StockY = 306;
// The star pile's top card moves 2 pixels right and down with every star: one star at
// (382, 306), five at (390, 314).
inline constexpr int32_t StarPileX(int32_t stars) {
    return 380 + 2 * stars;
}
inline constexpr int32_t StarPileY(int32_t stars) {
    return 304 + 2 * stars;
}
inline constexpr int32_t MaxStars = GameScoring::MaxStars;

// While the waste shows a card, these two pixels right of it show the dark table; anything
// else there (a card in flight, the landing glow) tells the reader the board is moving.
inline constexpr int32_t MotionProbeX1 = 354;
inline constexpr int32_t MotionProbeX2 = 361;
inline constexpr int32_t MotionProbeY = 306;

// A click at click point (x, y) lands on game-area pixel (x - 8, y - 6).
inline constexpr int32_t ClickToPixelX = -8;
inline constexpr int32_t ClickToPixelY = -6;

// Where the table's buttons take clicks, in game-area pixels (right and bottom excluded):
// the rectangles the painter draws the buttons in. The assistant's click points land
// inside: Undo (488, 350) on (480, 344), the stock button (278, 350) on (270, 344), the
// dialog's OK (322, 318) on (314, 312).
struct HitArea {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;

    constexpr bool Contains(int32_t x, int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
};
inline constexpr HitArea UndoHitArea = {464, 330, 522, 356};
inline constexpr HitArea StockButtonHitArea = {248, 324, 308, 348};
inline constexpr HitArea OkHitArea = {292, 291, 328, 322};
inline constexpr int32_t OkClickX = 322;  // the click point the assistant uses for OK
inline constexpr int32_t OkClickY = 318;

// The white square that the reader paints over every capture while the blank-out marker
// is shown: keep readable card parts out of it.
inline constexpr int32_t BlankOutLeft = 500;
inline constexpr int32_t BlankOutTop = 227;
inline constexpr int32_t BlankOutRight = 514;
inline constexpr int32_t BlankOutBottom = 241;

// The anchor marker's centre lies at this game-area point (outside the area, to its right);
// every window position of the game is derived from it.
inline constexpr int32_t AnchorX = 585;
inline constexpr int32_t AnchorY = 42;

}  // namespace tarnwick::TableGeometry
