#pragma once

#include <cstdint>
#include <optional>

#include "capture/Colour.h"
#include "platform/Desktop.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// Helpers that search plain bitmaps: find a small picture in a region of a window, count
// the pixels of a colour, make an image two-coloured, find the first pixel of a colour.
//
// Regions are in the coordinates of the window passed: screen coordinates for the desktop
// window; for any other window, coordinates relative to the top-left corner of its window
// rectangle, which is also the top-left corner of LastWindowCapture. Bitmaps count rows
// from the top.

// The most recent capture of the whole game window; region grabs of any window other than
// the desktop are cut from it, not from the live screen. Renewed once per locating pass.
extern PixelBuffer LastWindowCapture;

// The per-channel colour tolerance of the sub-image and colour-pixel searches. 0 at start;
// callers set it just before a search and put it back to 0 afterwards.
extern std::int32_t SearchTolerance;

enum class ScanDirection { FromTop, FromBottom };

// Replaces `bitmap` with a capture of the window rectangle with its right and bottom edge
// included, (right - left + 1) x (bottom - top + 1) pixels. False, leaving `bitmap`
// empty, when the window is gone.
bool CaptureWindowArea(WindowId window, PixelBuffer& bitmap);

// A copy of the region from left, top to right, bottom inclusive: from the screen for the
// desktop window, otherwise from LastWindowCapture (parts outside it are black). Empty
// when right < left or bottom < top.
PixelBuffer GrabRegion(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom);

// Looks for bitmap resource `id` in the region (inclusive) with SearchTolerance per
// channel. When found, `found` is the centre of the first match (top-most, then left-most)
// in the window's coordinates.
bool FindImageInRegion(WindowId window, std::uint16_t id, Point& found, std::int32_t left,
                       std::int32_t top, std::int32_t right, std::int32_t bottom);

// The sub-image search behind FindImageInRegion: the centre (rounded down) of the first
// place, top-most then left-most, where every pixel of `small` has each of blue, green and
// red within `tolerance` of `big`.
std::optional<Point> FindSubImage(const PixelBuffer& big, const PixelBuffer& small,
                                  std::int32_t tolerance);

// The number of pixels in the region (inclusive) whose red, green and blue each lie within
// `tolerance` of the colour's.
std::int32_t CountColourInRegion(WindowId window, COLORREF colour, std::int32_t left,
                                 std::int32_t top, std::int32_t right, std::int32_t bottom,
                                 std::int32_t tolerance);

// Writes into `out` (which may be `source` itself) a copy of `source` in which every pixel
// whose channels each lie within `tolerance` of `colour` is exactly `colour` and every other
// pixel exactly `other`. True when at least one pixel matched.
bool IsolateColour(const PixelBuffer& source, COLORREF colour, COLORREF other, PixelBuffer& out,
                   std::int32_t tolerance);

// The first pixel whose channels each lie within SearchTolerance of `colour`, scanning the
// rectangle (right and bottom exclusive, clamped to the image) row by row from the top or
// from the bottom, each row from the left. `found` starts as (-1, -1).
bool FindColourPixel(const PixelBuffer& source, COLORREF colour, Point& found, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom,
                     ScanDirection direction);

}  // namespace tarnwick
