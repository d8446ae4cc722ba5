#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "image/Colour.h"
#include "platform/Geometry.h"
#include "platform/PixelBuffer.h"
#include "recognition/UnknownGlyphLog.h"

namespace tarnwick {

// How a line of text is drawn and how its glyphs are cut apart.
struct TextStyle {
    COLORREF text = 0;
    COLORREF background = 0;
    std::int32_t tolerance = 0;  // per channel, for telling text from background
    std::int32_t gap = 1;        // how far past a glyph's end the next one may start
    bool trim = false;           // cut each glyph to the rows that hold text
};

// Reads a line of text from a picture: cuts the line into glyphs at blank columns and
// classifies each glyph by the run lengths of its rows against the built-in signature table
// of its font.
class TextRecog {
  public:
    // Takes the signature table of the look in use when it is built.
    explicit TextRecog(std::int32_t fontId);

    // Reads the region (corners included) of `source`. Glyphs are separated by at least one
    // column without text colour. Unknown glyphs read as "." and, when `unknown` is given,
    // are recorded there.
    std::string ReadText(const PixelBuffer& source, const Rect& region, const TextStyle& style,
                         UnknownGlyphLog* unknown = nullptr) const;

    // The glyphs of the region in reading order, each cut as ReadText classifies it: with
    // one blank column on either side and, with `style.trim`, only the rows that hold text.
    static std::vector<PixelBuffer> CutGlyphs(const PixelBuffer& source, const Rect& region,
                                              const TextStyle& style);

    // In a two-coloured image of the rectangle: the last blank column before the first
    // column with ink that follows a blank column, searching from column `start`; -1 when
    // there is none.
    static std::int32_t NextGlyphStart(const PixelBuffer& binary, std::int32_t left,
                                       std::int32_t top, std::int32_t right, std::int32_t bottom,
                                       std::int32_t start, COLORREF ink);
    // The first column from `start` on without ink; -1 when there is none.
    static std::int32_t GlyphEnd(const PixelBuffer& binary, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom, std::int32_t start,
                                 COLORREF ink);

    // The character a glyph picture shows, by the signature table of the font; '.' when
    // the glyph has no text pixel or matches no signature.
    char ClassifyGlyph(const PixelBuffer& glyph, COLORREF text, COLORREF background,
                       std::int32_t tolerance) const;

  private:
    std::int32_t fontId;
    std::vector<std::int32_t> table;
};

// The signature of a two-coloured glyph: for every row from the top the lengths of its runs
// of equal pixels from the left, each row closed by 0, the whole closed by -1.
std::vector<std::int32_t> GlyphSignature(const PixelBuffer& binary);

// The digits of a text as a decimal number; every other character is skipped, and a
// leading "-" makes the number negative.
std::int32_t ParseNumber(const std::string& text);

}  // namespace tarnwick
