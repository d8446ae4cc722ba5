/*
 * Reads a number by sliding digit templates along one row of the picture, column by column, and
 * collecting the matches as text. ParseNumber turns that text into the result, so a row without
 * any match gives 0.
 */
#include "recognition/DigitReader.h"

#include <string>

#include "image/Colour.h"
#include "look/BitmapIds.h"
#include "recognition/TextRecog.h"

namespace tarnwick {

namespace {
constexpr COLORREF DigitTransparent = MakeColour(255, 0, 0);
constexpr double DigitTolerance = 75.0;
constexpr std::int32_t SearchWidth = 50;
// How far the next comparison starts after a digit or the minus sign.
constexpr std::int32_t DigitAdvance = 5;
constexpr std::int32_t MinusAdvance = 6;
}  // namespace

DigitReader::DigitReader() {
    // The index is the digit's value, which ReadNumber relies on when it forms the character.
    for (std::uint16_t digit = 0; digit < digits.size(); ++digit) {
        digits[digit].LoadFromResource(BitmapIds::DigitBase + digit);
        digitsSecond[digit].LoadFromResource(BitmapIds::DigitSecondBase + digit);
    }
    minusSign.LoadFromResource(BitmapIds::MinusSign);
}

std::int32_t DigitReader::ReadNumber(const CExtBitmap& image, std::int32_t x0,
                                     std::int32_t y) const {
    auto matches = [&image, y](const CExtBitmap& digit, std::int32_t x) {
        return digit.MatchTemplateAt(image, x, y, DigitTransparent, DigitTolerance);
    };
    std::string text;
    // The minus sign counts only in front of the first digit.
    bool anyRead = false;
    // The step stays 1 until something matches. A digit found at x0 + 2 moves the walk to x0 + 7,
    // past the columns where it could match again.
    for (std::int32_t x = x0; x < x0 + SearchWidth;) {
        std::int32_t advance = 1;
        for (std::size_t d = 0; d < digits.size(); ++d) {
            if (matches(digits[d], x) || matches(digitsSecond[d], x)) {
                text += static_cast<char>('0' + d);
                advance = DigitAdvance;
                break;
            }
            // Tested after each failed digit, so the minus sign loses to a 0 at the same column
            // but wins over 1 to 9.
            if (!anyRead && matches(minusSign, x)) {
                text.insert(text.begin(), '-');
                advance = MinusAdvance;
                break;
            }
        }
        anyRead = anyRead || advance > 1;
        x += advance;
    }
    return ParseNumber(text);
}

}  // namespace tarnwick
