#pragma once

#include <cstdint>

#include "image/Colour.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// The few raster operations the hint panel is drawn with, on raw rows. Everything is
// clipped to the target; nothing outside it is touched.

// Fills `area` (right and bottom exclusive).
void FillRect(PixelBuffer& target, const Rect& area, COLORREF colour);

// Sets one pixel.
void PlotPixel(PixelBuffer& target, std::int32_t x, std::int32_t y, COLORREF colour);

// A 1-pixel line from `from` to `to`, both ends included.
void DrawLine(PixelBuffer& target, Point from, Point to, COLORREF colour);

// Copies the `source` rectangle `part` of `picture` with its top-left at (x, y), every pixel.
void CopyOpaque(PixelBuffer& target, std::int32_t x, std::int32_t y, const PixelBuffer& picture,
                const Rect& part);

// Copies the whole `picture` with its top-left at (x, y), leaving out every pixel of the
// colour of its top-left pixel. An empty picture draws nothing.
void DrawTransparent(PixelBuffer& target, std::int32_t x, std::int32_t y,
                     const PixelBuffer& picture);

}  // namespace tarnwick
