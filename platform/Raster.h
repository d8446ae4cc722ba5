#pragma once

#include <cstdint>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "platform/PixelColour.h"

namespace tarnwick {

// The raster operations every drawer shares (the hint panel, the practice table's art, the
// simulated desktop's windows), as plain functions on raw rows. Everything is clipped to the
// target: nothing outside it is touched, and nothing outside a source picture is read.

// Fills `area` (right and bottom exclusive).
void FillRect(PixelBuffer& target, const Rect& area, COLORREF colour);

// Sets one pixel.
void PlotPixel(PixelBuffer& target, std::int32_t x, std::int32_t y, COLORREF colour);

// The colour at (x, y); black outside the picture.
COLORREF PixelAt(const PixelBuffer& picture, std::int32_t x, std::int32_t y);

// Mixes two colours: weight 0 gives `from`, 256 gives `to`.
COLORREF MixColour(COLORREF from, COLORREF to, std::int32_t weight);

// Mixes `colour` into the pixel at (x, y): weight 0 keeps it, 256 replaces it.
void BlendPixel(PixelBuffer& target, std::int32_t x, std::int32_t y, COLORREF colour,
                std::int32_t weight);

// A 1-pixel line from `from` to `to`, both ends included.
void DrawLine(PixelBuffer& target, Point from, Point to, COLORREF colour);

// Copies the rectangle `part` of `picture` with its top-left at (x, y), every pixel.
void CopyOpaque(PixelBuffer& target, std::int32_t x, std::int32_t y, const PixelBuffer& picture,
                const Rect& part);

// A new picture of `region`'s size holding that part of `source`; whatever of the region lies
// outside the source stays black.
PixelBuffer CutPicture(const PixelBuffer& source, const Rect& region);

// Copies the whole `picture` with its top-left at (x, y), leaving out every pixel of the
// colour of its top-left pixel. An empty picture draws nothing.
void DrawTransparent(PixelBuffer& target, std::int32_t x, std::int32_t y,
                     const PixelBuffer& picture);

}  // namespace tarnwick
