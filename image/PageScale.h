#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// How a page drawn at one screen pixel per page pixel shows on a screen whose browser
// draws it at a device scale of s = numerator / denominator without smoothing: page pixel
// k is the block of screen pixels whose centres lie in [k s + o, (k + 1) s + o), o being
// the placement, counted in 1/(2 denominator) of a screen pixel so that every mapping is
// exact integer arithmetic. A screen pixel centred exactly on the edge of two blocks may
// show either page pixel: browsers resolve such ties by rounding that varies across the
// page. The pixel in the middle of a block never lies on an edge; it is the one sampled
// and the one clicked. The default is the identity.
struct PageScale {
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;
    std::int32_t placementX = 0;
    std::int32_t placementY = 0;

    bool IsUnit() const { return numerator == denominator && placementX == 0 && placementY == 0; }
    // The scale rounded to whole percent: 150 for 3/2.
    std::int32_t Percent() const;

    // The first screen pixel of a page pixel's block.
    Point ToScreen(Point page) const;
    // The screen pixel in the middle of a page pixel's block.
    Point MiddleToScreen(Point page) const;
    // The screen rectangle of the page rectangle's blocks (right and bottom excluded).
    Rect ToScreen(const Rect& page) const;
    // The page pixels whose middle pixel lies in the screen rectangle (right and bottom
    // excluded).
    Rect ToPage(const Rect& screen) const;
    // The page pixel whose block holds a screen pixel; a pixel centred on the edge of two
    // blocks counts to the earlier one, as a browser that rounds down shows it.
    Point BlockAt(Point screen) const;

    // The same placement for screen coordinates whose origin lies at `origin` of these.
    PageScale Shifted(Point origin) const;
    // The same placement for a picture of the page rectangle's blocks: page (0, 0) is
    // `page`'s top-left corner and screen (0, 0) the first pixel of its block.
    PageScale RelativeTo(Point page) const;

    friend bool operator==(const PageScale&, const PageScale&) = default;
};

// Every placement of a page at a scale, grouped by the screen pixels they sample: the
// placements of one group read the same pixels and differ only in which pixels lie on the
// edge of two blocks.
std::vector<std::vector<PageScale>> PlacementsOf(std::int32_t numerator, std::int32_t denominator);

// The page rectangle sampled back from a picture of the screen: pixel (x, y) of the result
// is the middle pixel of page pixel (page.left + x, page.top + y), black where that lies
// outside `screen`. With a unit scale it is a plain copy of the rectangle.
PixelBuffer SampleBack(const PixelBuffer& screen, const PageScale& scale, const Rect& page);

// Draws `page` at the scale into `screen`, as a browser does without smoothing: each screen
// pixel the colour of the page pixel BlockAt gives; screen pixels outside the page's blocks
// keep their colour.
void DrawScaled(const PixelBuffer& page, const PageScale& scale, PixelBuffer& screen);

// Whether the picture shows the page rectangle drawn at the scale: every screen pixel of
// its blocks inside `screen` has the colour of its block's middle pixel, or on the edge of
// two blocks that of either. A wrong placement breaks this wherever the page has an edge.
// False when no block lies inside, as nothing then confirms the placement.
bool ShowsPageAt(const PixelBuffer& screen, const PageScale& scale, const Rect& page);

}  // namespace tarnwick
