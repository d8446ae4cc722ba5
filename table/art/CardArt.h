#pragma once

#include <cstdint>

#include "game/Card.h"
#include "table/art/Canvas.h"
#include "table/art/CardGlyphs.h"

namespace tarnwick {

// Paints one card with the top-left corner of its outline at (x, y): the outline whose
// corner the reader looks for, the face (greyed when `locked`) with its corner index and
// centre picture, or the back pattern for a face-down card, and a soft shadow right and
// below. A NoCard value paints nothing.
void PaintCard(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t value, bool red,
               bool locked, GlyphDrawing drawing = GlyphDrawing::Second);

inline void PaintCard(Canvas& canvas, std::int32_t x, std::int32_t y, const Card& card) {
    PaintCard(canvas, x, y, card.value, card.IsRed(), card.locked);
}

// The faint outline of a place without a card (the waste, the stock, the star pile).
void PaintEmptyPlace(Canvas& canvas, std::int32_t x, std::int32_t y);

}  // namespace tarnwick
