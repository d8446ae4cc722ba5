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

// The game found in a window capture that shows the page scaled.
struct ScaledGame {
    PageScale scale;   // from page to window coordinates
    Point anchor;      // in page coordinates
    PixelBuffer page;  // the window sampled back to one pixel per page pixel
};

struct ScaleSearchResult {
    // The game at the first scale and phase where its anchor matches and the game area
    // around it shows as whole blocks, so that it reads exactly as at 100 %.
    std::optional<ScaledGame> found;
    // Otherwise the scale, in percent, at which something like the anchor was seen, as on
    // a page drawn smoothed; 0 when nothing was.
    std::int32_t seenPercent = 0;
};

// Looks for the game in `region` of a window capture (window coordinates, corners
// included) at each of `scales`, every phase of each.
ScaleSearchResult FindScaledGame(const PixelBuffer& window, const Rect& region,
                                 std::span<const ScaleRatio> scales);

// The game at one scale and phase: the anchor within `pageRegion` (page coordinates,
// corners included) when the game area around it shows as whole blocks.
std::optional<ScaledGame> FindGameAtPhase(const PixelBuffer& window, const PageScale& scale,
                                          const Rect& pageRegion);

}  // namespace tarnwick
