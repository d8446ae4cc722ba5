#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "table/art/Canvas.h"

namespace tarnwick {

// The score screen's number: light green digits on dark green for a score of 0 or more; a
// minus sign and white digits on dark grey (3, 5 and 7 purple on white tiles) for a
// negative score. Each digit is a box whose margins show the ground, drawn with its
// top-left at (x, y); boxes follow each other with one more column of ground between.
inline constexpr std::int32_t ScoreDigitWidth = 7;
inline constexpr std::int32_t ScoreDigitHeight = 10;
inline constexpr std::int32_t ScoreDigitSecondHeight = 11;
inline constexpr std::int32_t ScoreDigitAdvance = ScoreDigitWidth + 1;
inline constexpr std::int32_t ScoreMinusWidth = 6;
inline constexpr std::int32_t ScoreMinusHeight = 7;
inline constexpr std::int32_t ScoreMinusAdvance = ScoreMinusWidth + 1;

// Paints the number with its first box at (x, y) on a ground that frames it. The minus
// sign's box comes first, ScoreMinusAdvance before the first digit's.
void PaintScoreNumber(Canvas& canvas, std::int32_t x, std::int32_t y, std::int32_t score);

// The play-again screen's fonts: white on black, every digit one connected shape. The
// 13-row font is the one the play-again score normally uses.
enum class PlayAgainFont { Rows13, Rows10, Rows9 };

// A digit of a play-again font as text rows ('#' ink).
std::span<const std::string_view> PlayAgainDigitRows(PlayAgainFont font, std::int32_t digit);
inline constexpr std::int32_t PlayAgainDigitGap = 2;

// Paints the number (a leading '-' for a negative one) with its top-left at (x, y); returns
// the width drawn.
std::int32_t PaintPlayAgainNumber(Canvas& canvas, std::int32_t x, std::int32_t y,
                                  std::int32_t score, PlayAgainFont font);

}  // namespace tarnwick
