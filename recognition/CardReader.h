#pragma once

#include <array>
#include <cstdint>

#include "game/Card.h"
#include "look/CExtBitmap.h"

namespace tarnwick {

// The two places the game draws its layout; the hint panel shows them at different heights.
enum class LayoutKind { Standard, Alternate };
// Which corner glyphs a card may show: the alternate layout's cards are all black.
enum class GlyphSet { All, BlackOnly };

// Recognises a card by the outline of its top-left corner and the glyph inside it. Loads
// its glyph templates once; a template without a resource stays empty and never matches.
class CardReader {
  public:
    CardReader();

    // Whether a card's outline corner lies at (x, y) and which card it is. On false the
    // card's value is NoCard and it is locked.
    bool RecogniseCard(std::int32_t x, std::int32_t y, const CExtBitmap& image, Card& card,
                       LayoutKind layout, GlyphSet glyphSet) const;
    // The same for a place of the star pile, whose top card can only be the star.
    bool RecogniseStarPileCard(std::int32_t x, std::int32_t y, const CExtBitmap& image,
                               Card& card) const;

    // Whether the dark top-left corner of a card's outline lies at (x, y): the colours alone,
    // the same in every look of the game.
    static bool OutlineCornerAt(const CExtBitmap& image, std::int32_t x, std::int32_t y);
    // Whether a card's whole outline (its corner and left edge) lies at (x, y), whatever its
    // glyph: where RecogniseCard looks for a glyph.
    static bool CardOutlineAt(const CExtBitmap& image, std::int32_t x, std::int32_t y);
    // The same for a place of the star pile, whose cards overlap below the corner.
    static bool StarPileOutlineAt(const CExtBitmap& image, std::int32_t x, std::int32_t y);

  private:
    // Black glyphs of values 0 to 13, then red glyphs of values 0 to 13: black value 14
    // (the top card) is red value 0.
    static constexpr std::int32_t GlyphSetSize = 14;
    struct SecondDrawing {
        CExtBitmap picture;
        std::int32_t value = 0;
    };

    const CExtBitmap& BlackGlyph(std::int32_t value) const { return glyphs[value]; }
    const CExtBitmap& RedGlyph(std::int32_t value) const { return glyphs[GlyphSetSize + value]; }

    std::array<CExtBitmap, 2 * GlyphSetSize> glyphs;
    std::array<SecondDrawing, 3> secondDrawings;
};

}  // namespace tarnwick
