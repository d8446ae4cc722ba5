#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "table/art/Canvas.h"

namespace tarnwick {

// How a red 2, 4 or 8 is drawn. The table always shows the second drawing (a narrow
// numeral over a diamond); the first drawing (the common numeral over a heart) is kept
// because the reader has a template for it as well.
enum class GlyphDrawing { First, Second };

// Paints a card's corner index (its value sign) with its top-left at (x, y): numerals over
// a pip, the star, the W, the top card's emblem. `locked` paints it greyed.
void PaintCardIndex(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
                    GlyphDrawing drawing, bool locked);

// Paints the large picture in the lower half of a card's face, relative to its corner.
void PaintCardCentre(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
                     GlyphDrawing drawing, bool locked);

// The colour of the card back pattern at (dx, dy) from the card's corner.
COLORREF BackPatternAt(std::int32_t dx, std::int32_t dy, TableSkin skin = TableSkin::Practice);

// The star drawn as text rows: 'x' marks its soft edge pixels, which the black star's
// template leaves uncompared.
std::span<const std::string_view> StarRows();

// The greyed look of a locked card's face: every colour drawn toward a mid grey, far enough
// from the playable face to tell them apart, near enough to keep each glyph recognisable.
COLORREF LockedColour(COLORREF colour);

}  // namespace tarnwick
