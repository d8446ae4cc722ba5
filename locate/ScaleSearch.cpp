#include "locate/ScaleSearch.h"

#include <algorithm>

#include "image/ColourPresence.h"
#include "image/ImageSearch.h"
#include "locate/GameScreen.h"
#include "locate/PlayAgainButton.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"

namespace tarnwick {

namespace {

constexpr std::int32_t ExactTolerance = 25;
// A smoothed page blends each edge of the marker with its neighbours; this still tells the
// marker from the page around it, but not which placement would read it exactly.
constexpr std::int32_t SeenTolerance = 90;
// The anchor marker reaches this far from its centre.
constexpr std::int32_t MarkerReach = 6;

// The window's page pixels inside the region given in window coordinates, corners
// included.
Rect PageRegion(const PageScale& scale, const Rect& windowRegion) {
    const Rect page = scale.ToPage(
        {windowRegion.left, windowRegion.top, windowRegion.right + 1, windowRegion.bottom + 1});
    return {page.left, page.top, page.right - 1, page.bottom - 1};
}

// The page pixels that must show as whole blocks for the game to read exactly: the game
// area and the anchor beside it.
Rect CheckedArea(Point anchor) {
    const Point topLeft = {anchor.x + GameArea::CaptureOffset.x,
                           anchor.y + GameArea::CaptureOffset.y};
    return {topLeft.x, topLeft.y, anchor.x + MarkerReach + 1,
            std::max(topLeft.y + GameArea::Height, anchor.y + MarkerReach + 1)};
}

// The window's page pixels from page (0, 0), so that a picture of them has the page's
// coordinates; a placement may put a page pixel before that at the window's edge.
Rect WholePage(const PixelBuffer& window, const PageScale& scale) {
    const Rect page = scale.ToPage({0, 0, window.width, window.height});
    return {0, 0, page.right, page.bottom};
}

}  // namespace

std::optional<Point> FindGameAnchor(const PixelBuffer& page, const Rect& region,
                                    std::int32_t tolerance) {
    const std::optional<Point> marker =
        FindImageInRegion(page, LoadBitmapResource(BitmapIds::AnchorMarker), region, tolerance);
    // The screens between games hide the anchor; their play-again button stands in.
    return marker ? marker : PlayAgainButton::FindEdge(page, region);
}

std::optional<ScaledGame> FindGameAtPlacement(const PixelBuffer& window,
                                              std::span<const PageScale> placements,
                                              const Rect& pageRegion) {
    const PageScale& first = placements.front();
    // Only the region and what confirms a play-again edge in it are sampled for the search;
    // the whole page only once the anchor is found.
    const Rect wholePage = WholePage(window, first);
    const Rect reach = PlayAgainButton::ConfirmationReach();
    const Rect searched = {std::max(pageRegion.left + reach.left, 0),
                           std::max(pageRegion.top + reach.top, 0),
                           std::min(pageRegion.right + reach.right, wholePage.right),
                           std::min(pageRegion.bottom + reach.bottom, wholePage.bottom)};
    if (searched.IsEmpty()) {
        return std::nullopt;
    }
    const Point origin = searched.TopLeft();
    std::optional<Point> anchor =
        FindGameAnchor(SampleBack(window, first, searched),
                       pageRegion.Offset({-origin.x, -origin.y}), ExactTolerance);
    if (!anchor) {
        return std::nullopt;
    }
    anchor = Point{anchor->x + origin.x, anchor->y + origin.y};
    PixelBuffer page = SampleBack(window, first, wholePage);
    for (const PageScale& placement : placements) {
        if (ShowsPageAt(window, placement, CheckedArea(*anchor))) {
            return ScaledGame{placement, *anchor, std::move(page), true};
        }
    }
    return ScaledGame{first, *anchor, std::move(page), false};
}

std::optional<PageScale> FindCaptureScale(const PixelBuffer& capture, Size pageSize,
                                          std::span<const ScaleRatio> scales) {
    if (capture.width == pageSize.width && capture.height == pageSize.height) {
        return PageScale{};
    }
    const Rect page = {0, 0, pageSize.width, pageSize.height};
    for (const ScaleRatio ratio : scales) {
        for (const std::vector<PageScale>& group :
             PlacementsOf(ratio.numerator, ratio.denominator)) {
            for (const PageScale& placement : group) {
                if (placement.ToScreen(page) == Rect{0, 0, capture.width, capture.height} &&
                    ShowsPageAt(capture, placement, page)) {
                    return placement;
                }
            }
        }
    }
    return std::nullopt;
}

ScaleSearchResult FindScaledGame(const PixelBuffer& window, const Rect& region,
                                 std::span<const ScaleRatio> scales) {
    ScaleSearchResult result;
    // A region without the anchor's colours is searched at no scale: most windows searched
    // never show the game, and every scale has many placements to try.
    const ColourPresence colours(window,
                                 {region.left, region.top, region.right + 1, region.bottom + 1});
    const PixelBuffer& marker = LoadBitmapResource(BitmapIds::AnchorMarker);
    const bool anchorPossible =
        colours.MayHoldEveryColourOf(marker, ExactTolerance) || PlayAgainButton::MayBeIn(colours);
    for (const ScaleRatio ratio : anchorPossible ? scales : std::span<const ScaleRatio>()) {
        for (const std::vector<PageScale>& group :
             PlacementsOf(ratio.numerator, ratio.denominator)) {
            std::optional<ScaledGame> game =
                FindGameAtPlacement(window, group, PageRegion(group.front(), region));
            if (game && game->exact) {
                result.found = std::move(game);
                return result;
            }
            if (game && result.seenPercent == 0) {
                result.seenPercent = game->scale.Percent();
            }
        }
    }
    if (result.seenPercent != 0) {
        return result;
    }
    // Only the region is sampled: this runs on every pass that finds no game at all.
    const bool markerSeenPossible = colours.MayHoldEveryColourOf(marker, SeenTolerance);
    for (const ScaleRatio ratio : markerSeenPossible ? scales : std::span<const ScaleRatio>()) {
        for (const std::vector<PageScale>& group :
             PlacementsOf(ratio.numerator, ratio.denominator)) {
            const Rect pageRegion = PageRegion(group.front(), region);
            const Rect sampled = {std::max(pageRegion.left, 0), std::max(pageRegion.top, 0),
                                  pageRegion.right + 1, pageRegion.bottom + 1};
            if (sampled.IsEmpty()) {
                continue;
            }
            if (FindSubImage(SampleBack(window, group.front(), sampled), marker, SeenTolerance)) {
                result.seenPercent = group.front().Percent();
                return result;
            }
        }
    }
    return result;
}

}  // namespace tarnwick
