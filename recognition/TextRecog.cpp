/*
 * Turns a rectangle of a picture into text. ReadText has CutGlyphs split the rectangle at blank
 * columns, then ClassifyGlyph reduces each piece to run lengths and looks for them in the
 * signature table section of this reader's font. A piece that matches nothing becomes a dot.
 * ParseNumber is a separate last step for callers that want a number.
 */
#include "recognition/TextRecog.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>

#include "image/ImageSearch.h"
#include "recognition/GlyphSignatures.h"

namespace tarnwick {

namespace {

// ParseNumber skips this character, so an unread glyph between 1 and 2 gives "1.2" and then 12.
constexpr char UnknownCharacter = '.';

// Compares for exact equality, so the picture must already have been through IsolateColour. The
// caller keeps column and rows inside the picture.
bool ColumnHasInk(const PixelBuffer& binary, std::int32_t column, std::int32_t rows, COLORREF ink) {
    for (std::int32_t y = 0; y < rows; ++y) {
        if (ColourFromBgr(binary.Row(y) + 4 * std::size_t(column)) == ink) {
            return true;
        }
    }
    return false;
}

// The number of columns and rows of the rectangle that the image really has.
std::int32_t LastColumn(const PixelBuffer& binary, std::int32_t left, std::int32_t right) {
    // The right edge is inclusive: left 10 and right 30 give last column 20, or 14 if the picture
    // is only 15 columns wide.
    return std::min(right - left, binary.width - 1);
}
std::int32_t RowCount(const PixelBuffer& binary, std::int32_t top, std::int32_t bottom) {
    // An inverted rectangle gives 0 rows, and then no column has ink.
    return std::clamp(bottom - top + 1, 0, binary.height);
}

// Expects a negative code: -3 becomes '3' and -65 becomes 'A'.
char CodeToCharacter(std::int32_t code) {
    if (code == GlyphCodes::Zero) {
        return '0';
    }
    if (code >= -9) {
        return static_cast<char>('0' - code);
    }
    return static_cast<char>(-code);
}

// Compares a glyph's signature with the table signature starting at `entry`, which is left
// on the table signature's code (or at the table's end). A row that ends early in either
// signature counts as one row-count mismatch, and the other's rest of that row is skipped.
bool SignatureMatches(const std::vector<std::int32_t>& glyph, std::span<const std::int32_t> table,
                      std::size_t& entry, std::int32_t runTolerance,
                      std::int32_t rowCountTolerance) {
    // No bounds check is needed for g, because GlyphSignature ends with a negative value and each
    // path stops there.
    std::size_t g = 0;
    std::int32_t errors = 0;
    std::int32_t rowMismatches = 0;
    while (entry < table.size()) {
        const std::int32_t want = table[entry];
        const std::int32_t have = glyph[g];
        // Both signatures must end together, so a glyph with more or fewer rows never matches,
        // whatever the tolerances.
        if (want < 0) {
            return have < 0 && errors <= runTolerance && rowMismatches <= rowCountTolerance;
        }
        // The glyph has run out of rows. The entry still has to reach the code, since
        // ClassifyGlyph steps over it to find the next signature.
        if (have < 0) {
            while (entry < table.size() && table[entry] >= 0) {
                ++entry;
            }
            return false;
        }
        // With a table row 3, 1, 0 and a glyph row 4, 0, the second step meets 1 against 0. That
        // is one mismatch; the table side moves on to its 0, and both then start the next row
        // together.
        if (want == 0 || have == 0) {
            if (want != have) {
                ++rowMismatches;
                while (entry < table.size() && table[entry] > 0) {
                    ++entry;
                }
                while (glyph[g] > 0) {
                    ++g;
                }
            }
        } else if (std::abs(want - have) > runTolerance) {
            ++errors;
        }
        ++entry;
        ++g;
    }
    return false;
}

}  // namespace

std::vector<PixelBuffer> TextRecog::CutGlyphs(const PixelBuffer& source, const Rect& region,
                                              const TextStyle& style) {
    const auto [left, top, right, bottom] = region;
    PixelBuffer binary;
    IsolateColour(GrabRegion(source, region), style.text, style.background, binary,
                  style.tolerance);
    // A negative gap could send the walk back onto the glyph just read, for ever.
    const std::int32_t gap = std::max(style.gap, 0);
    std::vector<PixelBuffer> glyphs;
    std::int32_t from = 0;
    // A glyph needs a blank column on both sides inside the rectangle. Ink in columns 5 to 8 gives
    // start 4 and end 9, both blank, and with a gap of 1 the next search begins at column 9. Ink
    // that touches the left edge is passed over, and ink that runs to the right edge ends the
    // walk.
    for (;;) {
        const std::int32_t start =
            NextGlyphStart(binary, left, top, right, bottom, from, style.text);
        const std::int32_t end = GlyphEnd(binary, left, top, right, bottom, start + 1, style.text);
        if (start == -1 || end == -1) {
            break;
        }
        std::int32_t glyphTop = top;
        std::int32_t glyphBottom = bottom;
        // Blank rows count as signature rows, so trimming decides which table signatures can
        // match. The rows found count from the rectangle's top: with top 40, ink in rows 3 to 15
        // gives 43 to 55.
        if (style.trim) {
            // Ink that lies only on the rectangle's last row is not searched; the glyph then
            // keeps the full height rather than rows outside the rectangle.
            const Rect columns = {start, 0, end, bottom - top};
            const std::optional<Point> first =
                FindColourPixel(binary, style.text, 0, columns, ScanDirection::FromTop);
            const std::optional<Point> last =
                FindColourPixel(binary, style.text, 0, columns, ScanDirection::FromBottom);
            if (first && last) {
                glyphTop = top + first->y;
                glyphBottom = top + last->y;
            }
        }
        // Cut from the source, not from the isolated copy, so ClassifyGlyph and the log receive
        // the original colours.
        glyphs.push_back(GrabRegion(source, {left + start, glyphTop, left + end, glyphBottom}));
        from = end + gap - 1;
    }
    return glyphs;
}

std::string TextRecog::ReadText(const PixelBuffer& source, const Rect& region,
                                const TextStyle& style, UnknownGlyphLog* unknown) const {
    std::string output;
    for (const PixelBuffer& glyph : CutGlyphs(source, region, style)) {
        const char character = ClassifyGlyph(glyph, style.text, style.background, style.tolerance);
        if (character == UnknownCharacter && unknown != nullptr) {
            unknown->Record(glyph, style.text, style.background, style.tolerance);
        }
        output += character;
    }
    return output;
}

std::int32_t TextRecog::NextGlyphStart(const PixelBuffer& binary, std::int32_t left,
                                       std::int32_t top, std::int32_t right, std::int32_t bottom,
                                       std::int32_t start, COLORREF ink) {
    const std::int32_t last = LastColumn(binary, left, right);
    const std::int32_t rows = RowCount(binary, top, bottom);
    bool blankSeen = false;
    for (std::int32_t column = std::max(start, 0); column <= last; ++column) {
        const bool inkHere = ColumnHasInk(binary, column, rows, ink);
        // Ink counts only after a blank column, so a search that starts inside a glyph first
        // leaves it. The result is the blank column just before the ink.
        if (blankSeen && inkHere) {
            return column - 1;
        }
        blankSeen = blankSeen || !inkHere;
    }
    return -1;
}

std::int32_t TextRecog::GlyphEnd(const PixelBuffer& binary, std::int32_t left, std::int32_t top,
                                 std::int32_t right, std::int32_t bottom, std::int32_t start,
                                 COLORREF ink) {
    const std::int32_t last = LastColumn(binary, left, right);
    const std::int32_t rows = RowCount(binary, top, bottom);
    for (std::int32_t column = std::max(start, 0); column <= last; ++column) {
        if (!ColumnHasInk(binary, column, rows, ink)) {
            return column;
        }
    }
    return -1;
}

TextRecog::TextRecog(std::int32_t fontId) : fontId(fontId), table(SignatureTableInUse()) {}

char TextRecog::ClassifyGlyph(const PixelBuffer& glyph, COLORREF text, COLORREF background,
                              std::int32_t tolerance) const {
    PixelBuffer binary;
    if (!IsolateColour(glyph, text, background, binary, tolerance)) {
        return UnknownCharacter;
    }
    const std::vector<std::int32_t> signature = GlyphSignature(binary);

    // Finds the first equal entry anywhere in the table, so a font id must not equal a run length
    // or code that stands before its section.
    const auto section = std::find(table.begin(), table.end(), fontId);
    std::size_t entry = static_cast<std::size_t>(section - table.begin()) + 3;
    // Must come before the tolerances are read: it ensures that the two entries after the font id
    // exist.
    if (section == table.end() || entry > table.size()) {
        return UnknownCharacter;
    }
    const std::int32_t runTolerance = section[1];
    const std::int32_t rowCountTolerance = section[2];
    // The first matching signature wins, so their order within a section matters when tolerances
    // let several match.
    while (entry < table.size() && table[entry] != GlyphCodes::SectionEnd) {
        const bool matches =
            SignatureMatches(signature, table, entry, runTolerance, rowCountTolerance);
        if (entry >= table.size()) {
            break;
        }
        if (matches) {
            return CodeToCharacter(table[entry]);
        }
        ++entry;  // past the code
    }
    return UnknownCharacter;
}

// A row of 3 blank, 2 ink and 1 blank pixels becomes 3, 2, 1, 0. Colours are not recorded, so rows
// are comparable only because the blank column on a cut glyph's left makes each one begin with
// background.
std::vector<std::int32_t> GlyphSignature(const PixelBuffer& binary) {
    std::vector<std::int32_t> signature;
    for (std::int32_t y = 0; y < binary.height; ++y) {
        const std::uint8_t* pixel = binary.Row(y);
        std::int32_t run = 0;
        COLORREF runColour = 0;
        for (std::int32_t x = 0; x < binary.width; ++x, pixel += 4) {
            const COLORREF colour = ColourFromBgr(pixel);
            if (run > 0 && colour != runColour) {
                signature.push_back(run);
                run = 0;
            }
            runColour = colour;
            ++run;
        }
        if (run > 0) {
            signature.push_back(run);
        }
        signature.push_back(0);
    }
    // Only the sign of this end mark matters; SignatureMatches does not compare it with the
    // table's code.
    signature.push_back(-1);
    return signature;
}

std::int32_t ParseNumber(const std::string& text) {
    // Screen text is untrusted: a number too long for 32 bits stops growing at the limit.
    constexpr std::int64_t Largest = std::numeric_limits<std::int32_t>::max();
    std::int64_t value = 0;
    for (char character : text) {
        if (character >= '0' && character <= '9') {
            value = std::min(value * 10 + (character - '0'), Largest);
        }
    }
    // The minus sign counts only as the very first character, and empty text gives 0. The negative
    // limit is -2147483647, since the size is capped before the sign is applied.
    return static_cast<std::int32_t>(!text.empty() && text.front() == '-' ? -value : value);
}

}  // namespace tarnwick
