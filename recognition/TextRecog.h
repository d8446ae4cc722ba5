#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "capture/Colour.h"
#include "platform/Desktop.h"
#include "platform/PixelBuffer.h"
#include "recognition/UnknownGlyphLog.h"

namespace tarnwick {

// Reads a line of text from the game window: cuts the line into glyphs at blank columns and
// classifies each glyph by the run lengths of its rows against the built-in signature table
// of the chosen font.
class TextRecog {
  public:
    virtual ~TextRecog() = default;

    void SetTarget(WindowId targetWindow, std::int32_t targetAnchorX, std::int32_t targetAnchorY,
                   std::int32_t targetFontId);

    // Reads the rectangle (window coordinates, inclusive) of the last window capture.
    // Glyphs are separated by at least one column without text colour; `gap` is how far
    // past a glyph's end the next one may start. With `trim` each glyph is cut to the rows
    // that hold text. Unknown glyphs read as "." and, with `saveUnknown`, are recorded in
    // `unknownGlyphs`.
    std::string ReadText(std::int32_t left, std::int32_t top, std::int32_t right,
                         std::int32_t bottom, COLORREF text, COLORREF background, bool saveUnknown,
                         std::int32_t tolerance, std::int32_t gap, bool trim);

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

    // The character a glyph picture shows, by the signature table of `fontId`; '.' when
    // the glyph has no text pixel or matches no signature.
    char ClassifyGlyph(const PixelBuffer& glyph, COLORREF text, COLORREF background,
                       std::int32_t tolerance) const;

    WindowId window = kNoWindow;
    std::int32_t anchorX = 0;
    std::int32_t anchorY = 0;
    std::int32_t fontId = 0;
    UnknownGlyphLog unknownGlyphs;
};

// The signature of a two-coloured glyph: for every row from the top the lengths of its runs
// of equal pixels from the left, each row closed by 0, the whole closed by -1.
std::vector<std::int32_t> GlyphSignature(const PixelBuffer& binary);

// The digits of a text as a decimal number; every other character is skipped, and a
// leading "-" makes the number negative.
std::int32_t ParseNumber(const std::string& text);

}  // namespace tarnwick
