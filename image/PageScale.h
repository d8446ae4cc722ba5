#pragma once

#include <cstdint>
#include <vector>

#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// How a page drawn at one screen pixel per page pixel shows on a screen whose browser
// draws it at a device scale of `numerator / denominator` without smoothing: page pixel k
// covers the screen pixels from floor((k * numerator + phase) / denominator) up to where
// page pixel k + 1 starts. The phases count in 1/denominator of a screen pixel, so every
// mapping is exact integer arithmetic. The default is the identity.
struct PageScale {
    std::int32_t numerator = 1;
    std::int32_t denominator = 1;
    std::int32_t phaseX = 0;
    std::int32_t phaseY = 0;

    bool IsUnit() const { return numerator == denominator && phaseX == 0 && phaseY == 0; }
    // The scale rounded to whole percent: 150 for 3/2.
    std::int32_t Percent() const;

    // The first screen pixel of a page pixel.
    Point ToScreen(Point page) const;
    // The screen pixel in the middle of a page pixel's block, where a click lands on it.
    Point MiddleToScreen(Point page) const;
    // The screen rectangle that the page rectangle covers (right and bottom excluded).
    Rect ToScreen(const Rect& page) const;
    // The page pixels whose block starts within the screen rectangle (right and bottom
    // excluded).
    Rect ToPage(const Rect& screen) const;

    // The same mapping for screen coordinates whose origin lies at `origin` of these.
    PageScale Shifted(Point origin) const;
    // The same mapping for a picture of the page rectangle's screen area: page (0, 0) is
    // `page`'s top-left corner and screen (0, 0) the first pixel of its block.
    PageScale RelativeTo(Point page) const;

    friend bool operator==(const PageScale&, const PageScale&) = default;
};

// Every phase of a scale that gives a different sampling, phase x varying fastest:
// numerator phases per axis, from 0 to one page pixel's width.
std::vector<PageScale> PhasesOf(std::int32_t numerator, std::int32_t denominator);

// The page rectangle sampled back from a picture of the screen: pixel (x, y) of the result
// is the first screen pixel of page pixel (page.left + x, page.top + y), black where that
// lies outside `screen`. With a unit scale it is a plain copy of the rectangle.
PixelBuffer SampleBack(const PixelBuffer& screen, const PageScale& scale, const Rect& page);

// Whether every page pixel of the rectangle whose block lies wholly inside `screen` shows
// as one colour over its whole block, as a page drawn without smoothing does at its true
// phase; at a wrong phase some block straddles an edge of the picture. False when no block
// lies wholly inside, as nothing then confirms the phase.
bool BlocksAreUniform(const PixelBuffer& screen, const PageScale& scale, const Rect& page);

}  // namespace tarnwick
