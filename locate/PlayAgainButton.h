#pragma once

#include <optional>

#include "image/ColourPresence.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"

namespace tarnwick {

// The game's play-again button, which the page shows beside the game area between games.
// It is found by its left edge and confirmed by its dark label and orange rim.
namespace PlayAgainButton {

// Where the button is looked for, relative to the game area's anchor (corners included).
inline constexpr Rect AreaAroundAnchor = {-69, -24, 142, 69};
// The clickable face, relative to the found edge (right and bottom excluded).
inline constexpr Rect FaceAroundEdge = {11, -6, 123, 21};

// The button's left edge inside `region` (corners included) of a window capture, when the
// label and the rim beside it confirm it; coordinates are the capture's.
std::optional<Point> FindEdge(const PixelBuffer& window, const Rect& region);

// Whether the colours of an area allow the button's edge to be found in it at all.
bool MayBeIn(const ColourPresence& colours);

// The pixels around a found edge that confirm it, relative to the edge (right and bottom
// excluded): a picture searched for the edge must hold them too.
Rect ConfirmationReach();

// The button's face in a window capture whose game area has its anchor at `anchor`.
std::optional<Rect> FindFace(const PixelBuffer& window, Point anchor);

}  // namespace PlayAgainButton

}  // namespace tarnwick
