#pragma once

#include <cstdint>

namespace tarnwick {

// Font ids of the glyph signature table, and the special values in it.
namespace GlyphCodes {
inline constexpr std::int32_t PlayAgainScoreFont = 2001;  // the play-again screen's score
inline constexpr std::int32_t SectionEnd = 2000;          // ends the table
inline constexpr std::int32_t Zero = -9999;               // the code of "0"

// The code a signature ends with for `character`: -1 to -9 for "1" to "9", Zero for "0",
// -c for any other character c.
constexpr std::int32_t FromCharacter(char character) {
    if (character == '0') {
        return Zero;
    }
    if (character >= '1' && character <= '9') {
        return -(character - '0');
    }
    return -static_cast<std::int32_t>(static_cast<unsigned char>(character));
}
}  // namespace GlyphCodes

}  // namespace tarnwick
