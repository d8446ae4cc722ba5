/*
 * Finds the play-again button in two steps: a picture search for its left edge, then colour counts
 * at fixed offsets from that edge. The edge search and the quick colour test ahead of it must
 * agree on pictures and tolerance, and the reach is computed from the same areas that the
 * confirmation counts in, so a change to one carries over to the other.
 */
#include "locate/PlayAgainButton.h"

#include <algorithm>

#include "image/Colour.h"
#include "image/ImageSearch.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"

namespace tarnwick::PlayAgainButton {

namespace {

constexpr std::int32_t EdgeTolerance = 35;

// The dark label right of the left edge and the orange rim below (or, in the other layout,
// above) it, all relative to the found edge.
constexpr COLORREF LabelColour = 0x212121;
constexpr COLORREF LabelColourBlack = 0x000000;
// Tight enough to keep the two label colours apart: 0x21 is 33, so they accept 28 to 38 and 0 to 5
// per channel.
constexpr std::int32_t LabelTolerance = 5;
constexpr std::int32_t LabelMinPixels = 50;
constexpr Rect LabelArea = {35, -8, 140, 10};
constexpr COLORREF RimColour = MakeColour(255, 150, 0);
constexpr std::int32_t RimTolerance = 35;
constexpr std::int32_t RimMinPixels = 10;
constexpr Rect RimBelow = {20, 12, 30, 28};
constexpr Rect RimAbove = {20, -23, 30, -7};

bool Enough(const PixelBuffer& window, COLORREF colour, const Rect& area, std::int32_t tolerance,
            std::int32_t minimum) {
    return CountColourInRegion(window, colour, area, tolerance) >= minimum;
}

}  // namespace

std::optional<Point> FindEdge(const PixelBuffer& window, const Rect& region) {
    std::optional<Point> edge = FindImageInRegion(
        window, LoadBitmapResource(BitmapIds::PlayAgainEdge), region, EdgeTolerance);
    if (!edge) {
        edge = FindImageInRegion(window, LoadBitmapResource(BitmapIds::PlayAgainEdgeShaded), region,
                                 EdgeTolerance);
    }
    if (!edge) {
        return std::nullopt;
    }
    const Rect label = LabelArea.Offset(*edge);
    // Each colour must reach the minimum alone: 30 pixels of one and 30 of the other do not
    // confirm a label.
    const bool labelShown = Enough(window, LabelColour, label, LabelTolerance, LabelMinPixels) ||
                            Enough(window, LabelColourBlack, label, LabelTolerance, LabelMinPixels);
    const bool rimShown =
        Enough(window, RimColour, RimBelow.Offset(*edge), RimTolerance, RimMinPixels) ||
        Enough(window, RimColour, RimAbove.Offset(*edge), RimTolerance, RimMinPixels);
    return labelShown && rimShown ? edge : std::nullopt;
}

// Label and rim are left out because they may lie outside the area whose colours were gathered.
bool MayBeIn(const ColourPresence& colours) {
    return colours.MayHoldEveryColourOf(LoadBitmapResource(BitmapIds::PlayAgainEdge),
                                        EdgeTolerance) ||
           colours.MayHoldEveryColourOf(LoadBitmapResource(BitmapIds::PlayAgainEdgeShaded),
                                        EdgeTolerance);
}

Rect ConfirmationReach() {
    // Starts as the edge pixel itself and grows to {0, -23, 141, 29}; the + 1 turns included
    // corners into excluded ones.
    Rect reach = {0, 0, 1, 1};
    for (const Rect& area : {LabelArea, RimBelow, RimAbove}) {
        reach = {std::min(reach.left, area.left), std::min(reach.top, area.top),
                 std::max(reach.right, area.right + 1), std::max(reach.bottom, area.bottom + 1)};
    }
    return reach;
}

std::optional<Rect> FindFace(const PixelBuffer& window, Point anchor) {
    const std::optional<Point> edge = FindEdge(window, AreaAroundAnchor.Offset(anchor));
    return edge ? std::optional<Rect>(FaceAroundEdge.Offset(*edge)) : std::nullopt;
}

}  // namespace tarnwick::PlayAgainButton
