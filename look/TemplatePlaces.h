#pragma once

#include <cstdint>

#include "platform/Geometry.h"

namespace tarnwick {

// Where the reader compares each picture of a look, in game-area pixels: the reader looks
// there, and calibration cuts there.
namespace TemplatePlaces {
// A card's glyph lies this far from the top-left corner of its outline.
inline constexpr Point GlyphOffset = {4, 3};

// The screens' signatures.
inline constexpr Point AlternateLayoutAt = {345, 81};
inline constexpr Point UndoButtonAt = {473, 338};
inline constexpr Point StockButtonAt = {252, 330};
inline constexpr Point StockButtonAltAt = {285, 307};
inline constexpr Point SplashAt = {21, 15};
inline constexpr Point InterludeAt = {226, 205};
inline constexpr Point Interlude2At = {202, 106};
inline constexpr Point Interlude3At = {256, 185};
inline constexpr Point LoadingAt = {312, 168};
inline constexpr Point OkDialogAt = {295, 294};
inline constexpr Point ScoreScreenAt = {233, 322};
inline constexpr Point BoardAt = {99, 44};

// The score screen's number starts here; its digits are read from this line.
inline constexpr Point ScoreDigitsAt = {428, 319};

// The play-again score, relative to the anchor (window pixels).
inline constexpr Rect AnchoredPlayAgainScoreArea = {-176, -146, -107, -126};
}  // namespace TemplatePlaces

}  // namespace tarnwick
