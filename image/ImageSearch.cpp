/*
 * Searches 32-bit pictures for a smaller picture or a colour, and captures or cuts the areas to
 * search. Pixels are compared channel by channel within a tolerance, row by row with the pointers
 * advancing four bytes a pixel. Regions include their right and bottom edges and pass through
 * InclusiveRegion, whereas FindColourPixel takes an area that excludes them. FindImageInRegion
 * combines the cut and the search, then shifts the result by the region's corner.
 */
#include "image/ImageSearch.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/Raster.h"

namespace tarnwick {

namespace {
// The rectangle (right and bottom exclusive) of a region with its corners included; none
// when the region is empty or its edges do not fit the coordinate type.
std::optional<Rect> InclusiveRegion(const Rect& region) {
    constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();
    const auto [left, top, right, bottom] = region;
    // Refuses edges where adding 1 would overflow, and spans whose width or height would not fit.
    // Equal edges are valid: left 2 and right 2 give a width of 1.
    if (right < left || bottom < top || right == Largest || bottom == Largest ||
        std::int64_t{right} - left >= Largest || std::int64_t{bottom} - top >= Largest) {
        return std::nullopt;
    }
    return Rect{left, top, right + 1, bottom + 1};
}

// Checks no bounds: the caller must choose a position where the small picture lies wholly inside
// the big one. Stops at the first differing pixel.
bool MatchesAt(const PixelBuffer& big, const PixelBuffer& small, std::int32_t column,
               std::int32_t row, std::int32_t tolerance) {
    for (std::int32_t y = 0; y < small.height; ++y) {
        const std::uint8_t* bigPixel = big.Row(row + y) + 4 * std::size_t(column);
        const std::uint8_t* smallPixel = small.Row(y);
        for (std::int32_t x = 0; x < small.width; ++x, bigPixel += 4, smallPixel += 4) {
            if (!ChannelsWithin(bigPixel, smallPixel, tolerance)) {
                return false;
            }
        }
    }
    return true;
}
}  // namespace

bool CaptureWindowArea(const Desktop& desktop, WindowId window, PixelBuffer& bitmap) {
    // Emptied, not freed: the buffer is the caller's to reuse, and a fresh one of this size
    // costs the system new pages at every capture.
    bitmap.Resize(0, 0);
    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    if (!info) {
        return false;
    }
    // The window's rectangle counts as inclusive too: edges 0 and 99 capture 100 columns.
    const std::optional<Rect> area = InclusiveRegion(info->rect);
    return area && desktop.CaptureScreen(*area, bitmap);
}

PixelBuffer GrabRegion(const PixelBuffer& source, const Rect& region) {
    const std::optional<Rect> area = InclusiveRegion(region);
    return area ? CutPicture(source, *area) : PixelBuffer{};
}

std::optional<Point> FindSubImage(const PixelBuffer& big, const PixelBuffer& small,
                                  std::int32_t tolerance) {
    // An empty picture has no first pixel to test, and one larger than the big picture would make
    // the loop limits negative.
    if (small.width <= 0 || small.height <= 0 || small.width > big.width ||
        small.height > big.height) {
        return std::nullopt;
    }
    const std::uint8_t* first = small.Row(0);
    // The limits include the last position that fits: a width of 4 in 10 allows columns 0 to 6.
    // Going row by row, the topmost match wins, then the leftmost.
    for (std::int32_t row = 0; row <= big.height - small.height; ++row) {
        const std::uint8_t* candidate = big.Row(row);
        for (std::int32_t column = 0; column <= big.width - small.width; ++column, candidate += 4) {
            // Most candidates fail on their first pixel; test it before the full comparison.
            if (ChannelsWithin(candidate, first, tolerance) &&
                MatchesAt(big, small, column, row, tolerance)) {
                // Gives the match's centre, not its corner: column 10 with width 5 gives 12, and
                // so does width 4.
                return Point{column + small.width / 2, row + small.height / 2};
            }
        }
    }
    return std::nullopt;
}

std::optional<Point> FindImageInRegion(const PixelBuffer& source, const PixelBuffer& picture,
                                       const Rect& region, std::int32_t tolerance) {
    const std::optional<Point> match = FindSubImage(GrabRegion(source, region), picture, tolerance);
    if (!match) {
        return std::nullopt;
    }
    // The search counted from the cut's corner: x = 7 in a region starting at 100 becomes 107.
    return Point{match->x + region.left, match->y + region.top};
}

std::int32_t CountColourInRegion(const PixelBuffer& source, COLORREF colour, const Rect& region,
                                 std::int32_t tolerance) {
    // An unusable region gives an empty cut and so a count of 0.
    const PixelBuffer cut = GrabRegion(source, region);
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < cut.height; ++y) {
        const std::uint8_t* pixel = cut.Row(y);
        for (std::int32_t x = 0; x < cut.width; ++x, pixel += 4) {
            count += ChannelsWithin(pixel, colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

bool IsolateColour(const PixelBuffer& source, COLORREF colour, COLORREF other, PixelBuffer& out,
                   std::int32_t tolerance) {
    // Built apart from `out`, so the caller may pass the same buffer as source and target.
    PixelBuffer result;
    result.Resize(source.width, source.height);
    bool matched = false;
    for (std::int32_t y = 0; y < result.height; ++y) {
        const std::uint8_t* pixel = source.Row(y);
        std::uint8_t* target = result.Row(y);
        for (std::int32_t x = 0; x < result.width; ++x, pixel += 4, target += 4) {
            const bool inside = ChannelsWithin(pixel, colour, tolerance);
            matched = matched || inside;
            // Pixels within the tolerance get the exact colour, so the result holds just two
            // colours.
            const COLORREF written = inside ? colour : other;
            target[0] = BlueOf(written);
            target[1] = GreenOf(written);
            target[2] = RedOf(written);
        }
    }
    out = std::move(result);
    return matched;
}

std::optional<Point> FindColourPixel(const PixelBuffer& source, COLORREF colour,
                                     std::int32_t tolerance, const Rect& area,
                                     ScanDirection direction) {
    const std::int32_t left = std::clamp(area.left, 0, source.width);
    const std::int32_t right = std::clamp(area.right, 0, source.width);
    const std::int32_t top = std::clamp(area.top, 0, source.height);
    const std::int32_t bottom = std::clamp(area.bottom, 0, source.height);
    // Nothing lies right of or below the picture. This also catches an empty picture, where both
    // clamps give 0.
    if (left == source.width || top == source.height) {
        return std::nullopt;
    }
    const bool fromTop = direction == ScanDirection::FromTop;
    const std::int32_t step = fromTop ? 1 : -1;
    // One step past the last row in the scan direction: with top 2 and bottom 5 the rows are 2, 3,
    // 4 or 4, 3, 2.
    const std::int32_t end = fromTop ? bottom : top - 1;
    // An area with its edges swapped would never meet `end`, so top < bottom is tested as well.
    // Columns run left to right in both directions.
    for (std::int32_t y = fromTop ? top : bottom - 1; y != end && top < bottom; y += step) {
        const std::uint8_t* pixel = source.Row(y) + 4 * std::size_t(left);
        for (std::int32_t x = left; x < right; ++x, pixel += 4) {
            if (ChannelsWithin(pixel, colour, tolerance)) {
                return Point{x, y};
            }
        }
    }
    return std::nullopt;
}

}  // namespace tarnwick
