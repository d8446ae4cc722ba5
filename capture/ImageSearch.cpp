/*
 * Searches pictures and colours in pixel buffers, mostly in regions cut from the last window
 * capture. CaptureWindowArea fills that capture, GrabRegion cuts from it, and the picture search
 * and colour count work on the cut. Comparisons are made per colour channel, not by overall
 * distance. Picture searches report the centre of the match, while FindColourPixel reports the
 * pixel itself.
 */
#include "capture/ImageSearch.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "capture/BitmapResources.h"
#include "platform/CurrentDesktop.h"

namespace tarnwick {

// Its pixel (0, 0) is the top-left corner of the captured window, so window coordinates index it
// directly.
PixelBuffer LastWindowCapture;
// Read by FindImageInRegion and FindColourPixel; the other searches take their tolerance as a
// parameter.
std::int32_t SearchTolerance = 0;

namespace {
// The rectangle (right and bottom exclusive) of an inclusive region; none when the region
// is empty or its edges do not fit the coordinate type.
std::optional<Rect> InclusiveRegion(std::int32_t left, std::int32_t top, std::int32_t right,
                                    std::int32_t bottom) {
    // An edge at the largest value would overflow when 1 is added below, and a span that long
    // would give a width that doesn't fit.
    constexpr std::int32_t kLargest = std::numeric_limits<std::int32_t>::max();
    if (right < left || bottom < top || right == kLargest || bottom == kLargest ||
        std::int64_t{right} - left >= kLargest || std::int64_t{bottom} - top >= kLargest) {
        return std::nullopt;
    }
    return Rect{left, top, right + 1, bottom + 1};
}

// Copies `region` of `source` into a new bitmap of the region's size; pixels outside the
// source stay black.
PixelBuffer CutRegion(const PixelBuffer& source, const Rect& region) {
    PixelBuffer cut;
    cut.Resize(region.Width(), region.Height());
    // The cut keeps the full region size, so positions in it stay relative to the region's corner.
    // For columns -5 to 19 of a source 10 wide, source columns 0 to 9 land in columns 5 to 14 of a
    // 25-wide cut.
    const std::int32_t left = std::max(region.left, 0);
    const std::int32_t top = std::max(region.top, 0);
    const std::int32_t right = std::min(region.right, source.width);
    const std::int32_t bottom = std::min(region.bottom, source.height);
    // Without the test of left against right, a region wholly beside the source would turn a
    // negative width into a huge copy length.
    for (std::int32_t y = top; y < bottom && left < right; ++y) {
        std::memcpy(cut.Row(y - region.top) + 4 * std::size_t(left - region.left),
                    source.Row(y) + 4 * std::size_t(left), 4 * std::size_t(right - left));
    }
    return cut;
}

// Does no range check: the caller must make sure that `small`, placed at this column and row, lies
// inside `big`.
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

bool CaptureWindowArea(WindowId window, PixelBuffer& bitmap) {
    // Emptied first, so that a failed capture can't leave an older picture behind.
    bitmap = PixelBuffer{};
    Desktop& desktop = CurrentDesktop();
    const std::optional<WindowInfo> info = desktop.QueryWindow(window);
    if (!info) {
        return false;
    }
    // The window's edges count as inclusive, so a window from 100 to 1100 gives columns 0 to 1000.
    // The search regions of the locator reach up to that last column.
    const std::optional<Rect> area =
        InclusiveRegion(info->rect.left, info->rect.top, info->rect.right, info->rect.bottom);
    return area && desktop.CaptureScreen(*area, bitmap);
}

PixelBuffer GrabRegion(WindowId window, std::int32_t left, std::int32_t top, std::int32_t right,
                       std::int32_t bottom) {
    const std::optional<Rect> region = InclusiveRegion(left, top, right, bottom);
    if (!region) {
        return {};
    }
    Desktop& desktop = CurrentDesktop();
    // For any window but the desktop the pixels come from the last capture, whichever window that
    // was; CaptureWindowArea must have run for this one before. The desktop is captured afresh on
    // each call.
    if (window != desktop.DesktopWindow()) {
        return CutRegion(LastWindowCapture, *region);
    }
    PixelBuffer grabbed;
    desktop.CaptureScreen(*region, grabbed);
    return grabbed;
}

std::optional<Point> FindSubImage(const PixelBuffer& big, const PixelBuffer& small,
                                  std::int32_t tolerance) {
    // Besides empty pictures this rules out larger ones, so the loop limits below can't be
    // negative.
    if (small.width <= 0 || small.height <= 0 || small.width > big.width ||
        small.height > big.height) {
        return std::nullopt;
    }
    const std::uint8_t* first = small.Row(0);
    for (std::int32_t row = 0; row <= big.height - small.height; ++row) {
        const std::uint8_t* candidate = big.Row(row);
        for (std::int32_t column = 0; column <= big.width - small.width; ++column, candidate += 4) {
            // Most candidates fail on their first pixel; test it before the full comparison.
            if (ChannelsWithin(candidate, first, tolerance) &&
                MatchesAt(big, small, column, row, tolerance)) {
                // The first match in reading order wins. An 11 x 11 picture whose corner is at
                // (40, 60) is reported as (45, 65).
                return Point{column + small.width / 2, row + small.height / 2};
            }
        }
    }
    return std::nullopt;
}

bool FindImageInRegion(WindowId window, std::uint16_t id, Point& found, std::int32_t left,
                       std::int32_t top, std::int32_t right, std::int32_t bottom) {
    const PixelBuffer image = LoadBitmapResource(id);
    const PixelBuffer region = GrabRegion(window, left, top, right, bottom);
    const std::optional<Point> match = FindSubImage(region, image, SearchTolerance);
    if (!match) {
        return false;
    }
    // Turns the position within the cut into window coordinates: 45 in a region starting at 470
    // becomes 515.
    found = {match->x + left, match->y + top};
    return true;
}

std::int32_t CountColourInRegion(WindowId window, COLORREF colour, std::int32_t left,
                                 std::int32_t top, std::int32_t right, std::int32_t bottom,
                                 std::int32_t tolerance) {
    // Parts of the region outside the capture arrive as black and count when `colour` is within
    // tolerance of black. An invalid region is empty and counts 0.
    const PixelBuffer region = GrabRegion(window, left, top, right, bottom);
    std::int32_t count = 0;
    for (std::int32_t y = 0; y < region.height; ++y) {
        const std::uint8_t* pixel = region.Row(y);
        for (std::int32_t x = 0; x < region.width; ++x, pixel += 4) {
            count += ChannelsWithin(pixel, colour, tolerance) ? 1 : 0;
        }
    }
    return count;
}

bool IsolateColour(const PixelBuffer& source, COLORREF colour, COLORREF other, PixelBuffer& out,
                   std::int32_t tolerance) {
    // Built apart from `out`, so the caller may pass the same buffer as source and result.
    PixelBuffer result;
    result.Resize(source.width, source.height);
    bool matched = false;
    for (std::int32_t y = 0; y < result.height; ++y) {
        const std::uint8_t* pixel = source.Row(y);
        std::uint8_t* target = result.Row(y);
        for (std::int32_t x = 0; x < result.width; ++x, pixel += 4, target += 4) {
            const bool inside = ChannelsWithin(pixel, colour, tolerance);
            matched = matched || inside;
            const COLORREF written = inside ? colour : other;
            target[0] = BlueOf(written);
            target[1] = GreenOf(written);
            target[2] = RedOf(written);
        }
    }
    out = std::move(result);
    return matched;
}

bool FindColourPixel(const PixelBuffer& source, COLORREF colour, Point& found, std::int32_t left,
                     std::int32_t top, std::int32_t right, std::int32_t bottom,
                     ScanDirection direction) {
    found = {-1, -1};
    // Here right and bottom are exclusive, unlike in the region searches above, and they are cut
    // to the picture rather than refused.
    left = std::clamp(left, 0, source.width);
    right = std::clamp(right, 0, source.width);
    top = std::clamp(top, 0, source.height);
    bottom = std::clamp(bottom, 0, source.height);
    if (left == source.width || top == source.height) {
        return false;
    }
    const bool fromTop = direction == ScanDirection::FromTop;
    const std::int32_t step = fromTop ? 1 : -1;
    const std::int32_t end = fromTop ? bottom : top - 1;
    // The direction changes only the order of rows; columns run left to right. Rows 10 to 20 are
    // scanned from the bottom as 19 down to 10, with 9 as the end. If bottom is less than top, y
    // would never meet the end, so the second test stops the loop.
    for (std::int32_t y = fromTop ? top : bottom - 1; y != end && top < bottom; y += step) {
        const std::uint8_t* pixel = source.Row(y) + 4 * std::size_t(left);
        for (std::int32_t x = left; x < right; ++x, pixel += 4) {
            if (ChannelsWithin(pixel, colour, SearchTolerance)) {
                found = {x, y};
                return true;
            }
        }
    }
    return false;
}

}  // namespace tarnwick
