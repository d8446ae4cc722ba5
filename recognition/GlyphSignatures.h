#pragma once

#include <cstdint>
#include <span>

namespace tarnwick {

// Font ids of the glyph signature table, and the special values in it.
namespace GlyphCodes {
inline constexpr std::int32_t PlayAgainScoreFont = 2001;  // the play-again screen's score
inline constexpr std::int32_t SectionEnd = 2000;          // ends the table
inline constexpr std::int32_t Zero = -9999;               // the code of "0"
}  // namespace GlyphCodes

// The read-only glyph signature table. Each section is a font id, the tolerance per run,
// the number of rows whose run count may differ, then glyph signatures: for every row from
// the top the lengths of its runs of equal pixels, each row closed by 0, then a negative
// code: -1 to -9 for "1" to "9", Zero for "0", -c for the character c. SectionEnd ends the
// table.
std::span<const std::int32_t> GlyphSignatureTable();

}  // namespace tarnwick
