#include "locate/PlayAgainButton.h"

#include "image/Colour.h"
#include "image/ImageSearch.h"
#include "look/BitmapIds.h"
#include "look/BitmapResources.h"

namespace tarnwick::PlayAgainButton {

namespace {

constexpr std::int32_t kEdgeTolerance = 35;

// The dark label right of the left edge and the orange rim below (or, in the other layout,
// above) it, all relative to the found edge.
constexpr COLORREF kLabelColour = 0x212121;
constexpr COLORREF kLabelColourBlack = 0x000000;
constexpr std::int32_t kLabelTolerance = 5;
constexpr std::int32_t kLabelMinPixels = 50;
constexpr Rect kLabelArea = {35, -8, 140, 10};
constexpr COLORREF kRimColour = MakeColour(255, 150, 0);
constexpr std::int32_t kRimTolerance = 35;
constexpr std::int32_t kRimMinPixels = 10;
constexpr Rect kRimBelow = {20, 12, 30, 28};
constexpr Rect kRimAbove = {20, -23, 30, -7};

bool Enough(const PixelBuffer& window, COLORREF colour, const Rect& area, std::int32_t tolerance,
            std::int32_t minimum) {
    return CountColourInRegion(window, colour, area, tolerance) >= minimum;
}

}  // namespace

std::optional<Point> FindEdge(const PixelBuffer& window, const Rect& region) {
    std::optional<Point> edge = FindImageInRegion(
        window, LoadBitmapResource(BitmapIds::PlayAgainEdge), region, kEdgeTolerance);
    if (!edge) {
        edge = FindImageInRegion(window, LoadBitmapResource(BitmapIds::PlayAgainEdgeShaded), region,
                                 kEdgeTolerance);
    }
    if (!edge) {
        return std::nullopt;
    }
    const Rect label = kLabelArea.Offset(*edge);
    const bool labelShown =
        Enough(window, kLabelColour, label, kLabelTolerance, kLabelMinPixels) ||
        Enough(window, kLabelColourBlack, label, kLabelTolerance, kLabelMinPixels);
    const bool rimShown =
        Enough(window, kRimColour, kRimBelow.Offset(*edge), kRimTolerance, kRimMinPixels) ||
        Enough(window, kRimColour, kRimAbove.Offset(*edge), kRimTolerance, kRimMinPixels);
    return labelShown && rimShown ? edge : std::nullopt;
}

std::optional<Rect> FindFace(const PixelBuffer& window, Point anchor) {
    const std::optional<Point> edge = FindEdge(window, AreaAroundAnchor.Offset(anchor));
    return edge ? std::optional<Rect>(FaceAroundEdge.Offset(*edge)) : std::nullopt;
}

}  // namespace tarnwick::PlayAgainButton
