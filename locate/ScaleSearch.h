#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "image/PageScale.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// A device scale as the ratio numerator / denominator.
struct ScaleRatio {
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;
    friend bool operator==(const ScaleRatio&, const ScaleRatio&) = default;
};

// The scales at which browsers commonly draw pages on laptops' displays besides 100 %.
inline constexpr ScaleRatio CommonScales[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}};

// The game's anchor in a picture at one page pixel per pixel, inside `region` (corners
// included): the anchor marker, or between games the play-again button standing in for it.
// `tolerance` is the anchor marker's per-channel tolerance.
std::optional<Point> FindGameAnchor(const PixelBuffer& page, const Rect& region,
                                    std::int32_t tolerance);

// The game's anchor found in a window capture that shows the page scaled.
struct ScaledGame {
    PageScale scale;   // from page to window coordinates
    Point anchor;      // in page coordinates
    PixelBuffer page;  // the window sampled back to one pixel per page pixel
    // The game area around the anchor shows as whole blocks, so that it reads exactly as
    // at 100 %.
    bool exact = false;
};

struct ScaleSearchResult {
    // The game at the first scale and placement where it shows exactly.
    std::optional<ScaledGame> found;
    // Otherwise the scale, in percent, at which the anchor or something like it was seen,
    // as on a page drawn smoothed or cut by the browser's edge; 0 when nothing was.
    std::int32_t seenPercent = 0;
};

// The scale and placement at which a capture shows a page of `pageSize` exactly: the unit
// scale for a capture of that size, else the first of `scales` whose blocks of the page fill
// the capture and show it; none otherwise.
std::optional<PageScale> FindCaptureScale(const PixelBuffer& capture, Size pageSize,
                                          std::span<const ScaleRatio> scales);

// Looks for the game in `region` of a window capture (window coordinates, corners
// included) at each of `scales`, every placement of each.
ScaleSearchResult FindScaledGame(const PixelBuffer& window, const Rect& region,
                                 std::span<const ScaleRatio> scales);

// The game at placements that sample the same pixels (one group of PlacementsOf, or one
// placement kept from before): the anchor within `pageRegion` (page coordinates, corners
// included), at the first placement at which the game area around it shows exactly, else
// at the first.
std::optional<ScaledGame> FindGameAtPlacement(const PixelBuffer& window,
                                              std::span<const PageScale> placements,
                                              const Rect& pageRegion);

}  // namespace tarnwick
