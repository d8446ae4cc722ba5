#pragma once

#include <cstdint>
#include <optional>

#include "image/Colour.h"
#include "platform/Desktop.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Helpers that search plain bitmaps: find a small picture in a region of a picture, count
// the pixels of a colour, make an image two-coloured, find the first pixel of a colour.
// Every search is given the picture it searches and its colour tolerance.
//
// Regions are given by their corners, right and bottom included, in the searched picture's
// coordinates; for a window capture, relative to the top-left corner of the window
// rectangle. Bitmaps count rows from the top.

enum class ScanDirection { FromTop, FromBottom };

// Replaces `bitmap` with a capture of the window rectangle with its right and bottom edge
// included, (right - left + 1) x (bottom - top + 1) pixels. False, leaving `bitmap`
// empty, when the window is gone.
bool CaptureWindowArea(const Desktop& desktop, WindowId window, PixelBuffer& bitmap);

// A copy of the region (corners included) of `source`; parts outside it are black. Empty
// when the region is empty.
PixelBuffer GrabRegion(const PixelBuffer& source, const Rect& region);

// Looks for `picture` in the region of `source` with `tolerance` per channel: the centre of
// the first match (top-most, then left-most) in `source`'s coordinates. An empty picture is
// found nowhere.
std::optional<Point> FindImageInRegion(const PixelBuffer& source, const PixelBuffer& picture,
                                       const Rect& region, std::int32_t tolerance);

// The sub-image search behind FindImageInRegion: the centre (rounded down) of the first
// place, top-most then left-most, where every pixel of `small` has each of blue, green and
// red within `tolerance` of `big`.
std::optional<Point> FindSubImage(const PixelBuffer& big, const PixelBuffer& small,
                                  std::int32_t tolerance);

// The number of pixels in the region of `source` whose red, green and blue each lie within
// `tolerance` of the colour's.
std::int32_t CountColourInRegion(const PixelBuffer& source, COLORREF colour, const Rect& region,
                                 std::int32_t tolerance);

// Writes into `out` (which may be `source` itself) a copy of `source` in which every pixel
// whose channels each lie within `tolerance` of `colour` is exactly `colour` and every other
// pixel exactly `other`. True when at least one pixel matched.
bool IsolateColour(const PixelBuffer& source, COLORREF colour, COLORREF other, PixelBuffer& out,
                   std::int32_t tolerance);

// The first pixel whose channels each lie within `tolerance` of `colour`, scanning `area`
// (right and bottom excluded, clamped to the image) row by row from the top or from the
// bottom, each row from the left.
std::optional<Point> FindColourPixel(const PixelBuffer& source, COLORREF colour,
                                     std::int32_t tolerance, const Rect& area,
                                     ScanDirection direction);

}  // namespace tarnwick
