#pragma once

#include <cstdint>
#include <vector>

#include "game/Card.h"
#include "image/Colour.h"
#include "look/BitmapIds.h"
#include "look/CExtBitmap.h"
#include "platform/PixelBuffer.h"
#include "table/TablePainter.h"
#include "table/TableView.h"

namespace tarnwick::test {

// The jitter every picture of the art tests is also checked with: the level the art is
// built to tolerate.
inline constexpr std::int32_t ArtJitter = 8;

inline CExtBitmap ToImage(const PixelBuffer& pixels) {
    CExtBitmap image;
    image.Attach(pixels);
    return image;
}

inline CExtBitmap Template(std::uint16_t id) {
    CExtBitmap bitmap;
    bitmap.LoadFromResource(id);
    return bitmap;
}

// A game area showing the board at rest with `layout` and a card on the waste.
inline CExtBitmap PaintBoard(std::vector<Card> layout, std::int32_t jitter = 0,
                             std::uint32_t seed = 1) {
    TableView view;
    view.layout = std::move(layout);
    view.waste = {5, BlackSuit, 0, 0, 0, 0, false};
    view.stockLeft = 3;
    return ToImage(TablePainter::PaintGameArea(view, jitter, seed));
}

inline Card MakeCard(std::int32_t value, bool red, bool locked, std::int32_t x, std::int32_t y) {
    return {value, red ? RedSuit : BlackSuit, x, y, 0, 0, locked};
}

// The corner and edge test the reader runs before it looks at a glyph.
inline bool CornerTest(const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    constexpr COLORREF OutlineTop = 0x201D1C;
    if (!ColoursSimilar(image.PixelAt(x + 4, y), OutlineTop, 78.0) ||
        !ColoursSimilar(image.PixelAt(x, y + 4), 0x010101, 88.0) ||
        !ColoursSimilar(image.PixelAt(x + 6, y), OutlineTop, 78.0)) {
        return false;
    }
    for (std::int32_t i = 3; i <= 11; ++i) {
        const COLORREF edge = image.PixelAt(x, y + i);
        if (!ColoursSimilar(edge, 0x070708, 88.0) && !ColoursSimilar(edge, 0x3C3C3C, 88.0)) {
            return false;
        }
    }
    return true;
}

// The glyph templates in the order the reader tries them with red glyphs allowed: the
// second drawings, then values 14 down to 0, black before red.
inline std::vector<std::uint16_t> ReaderGlyphOrder() {
    using namespace BitmapIds;
    std::vector<std::uint16_t> order = {RedEightSecond, RedTwoSecond, RedFourSecond};
    for (std::int32_t value = 14; value >= 0; --value) {
        order.push_back(value == 14 ? TopCardGlyph
                                    : static_cast<std::uint16_t>(BlackGlyphBase + value));
        if (value >= 1 && value <= 12) {
            order.push_back(static_cast<std::uint16_t>(RedGlyphBase + value));
        }
    }
    return order;
}

}  // namespace tarnwick::test
