/*
 * Recognises a card in a captured picture in two stages: a few probed pixels must show the dark
 * outline at the given point, and only then are the corner glyph templates compared. The
 * constructor fills the template arrays, and the const recognisers only read them. Both
 * recognisers first reset the card to NoCard and locked, and write value, suit and place only
 * after a template has matched. One further pixel then decides the lock, except for the face-down
 * and wild cards.
 */
#include "recognition/CardReader.h"

#include <utility>

#include "image/Colour.h"
#include "look/BitmapIds.h"
#include "look/TemplatePlaces.h"

namespace tarnwick {

namespace {

// The dark outline of a card's top-left corner, and the tolerances of its tests.
constexpr COLORREF OutlineTop = MakeColour(28, 29, 32);
constexpr COLORREF OutlineCorner = MakeColour(1, 1, 1);
constexpr COLORREF OutlineLeftDark = MakeColour(8, 7, 7);
constexpr COLORREF OutlineLeftGrey = MakeColour(60, 60, 60);
constexpr double TopTolerance = 78.0;
constexpr double LeftTolerance = 88.0;
constexpr std::int32_t EdgeFirstRow = 3;
constexpr std::int32_t EdgeLastRow = 11;

// The corner glyph starts here, relative to the outline's corner.
constexpr std::int32_t GlyphOffsetX = TemplatePlaces::GlyphOffset.x;
constexpr std::int32_t GlyphOffsetY = TemplatePlaces::GlyphOffset.y;
constexpr COLORREF GlyphTransparent = MakeColour(255, 0, 0);
constexpr double GlyphTolerance = 128.0;

// A playable card's face is near white at this point; a greyed one is not.
constexpr std::int32_t FaceProbeX = 20;
constexpr std::int32_t FaceProbeY = 2;
constexpr COLORREF FaceColour = MakeColour(251, 252, 254);
constexpr double FaceTolerance = 20.0;

// The star pile shows this yellow marker while a star can be spent.
constexpr std::int32_t MarkerProbeX = 29;
constexpr std::int32_t MarkerProbeY = 8;
constexpr COLORREF MarkerColour = MakeColour(251, 237, 8);
constexpr std::int32_t MarkerSquaredTolerance = 20 * 20;  // strictly nearer counts

// Where the hint panel draws a card.
constexpr double PanelScale = 0.3;
constexpr std::int32_t PanelOffsetY = 48;
constexpr std::int32_t AlternatePanelOffsetY = 118;

// The point (x, y) itself is not sampled: the probes lie 4 and 6 pixels to its right on the top
// line and 4 pixels down the left side.
bool IsOutlineCorner(const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    return ColoursSimilar(image.PixelAt(x + 4, y), OutlineTop, TopTolerance) &&
           ColoursSimilar(image.PixelAt(x, y + 4), OutlineCorner, LeftTolerance) &&
           ColoursSimilar(image.PixelAt(x + 6, y), OutlineTop, TopTolerance);
}

bool IsLeftEdge(COLORREF pixel) {
    return ColoursSimilar(pixel, OutlineLeftDark, LeftTolerance) ||
           ColoursSimilar(pixel, OutlineLeftGrey, LeftTolerance);
}

// Takes the outline's corner, not the glyph's own position, so callers pass the same point they
// tested for the outline.
bool MatchGlyph(const CExtBitmap& glyph, const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    return glyph.MatchTemplateAt(image, x + GlyphOffsetX, y + GlyphOffsetY, GlyphTransparent,
                                 GlyphTolerance);
}

// No root is taken, so a limit must be squared as well. Differences of 12, 12 and 10 give 144 +
// 144 + 100 = 388, under the marker's limit of 400; a difference of 20 in one channel gives
// exactly 400 and fails.
std::int32_t SquaredDistance(COLORREF a, COLORREF b) {
    const std::int32_t red = RedOf(a) - RedOf(b);
    const std::int32_t green = GreenOf(a) - GreenOf(b);
    const std::int32_t blue = BlueOf(a) - BlueOf(b);
    return red * red + green * green + blue * blue;
}

// The panel column is truncated, not rounded: x = 205 gives 61. With y = 200 the panel row is 152
// for the offset 48 and 82 for the offset 118.
void SetPlace(Card& card, std::int32_t x, std::int32_t y, std::int32_t panelOffsetY) {
    card.x = x;
    card.y = y;
    card.panelX = static_cast<std::int32_t>(x * PanelScale);
    card.panelY = y - panelOffsetY;
}

}  // namespace

CardReader::CardReader() {
    for (std::int32_t value = 0; value < GlyphSetSize; ++value) {
        glyphs[value].LoadFromResource(BitmapIds::BlackGlyphBase + value);
        glyphs[GlyphSetSize + value].LoadFromResource(BitmapIds::RedGlyphBase + value);
    }
    // Tried in this order, before both glyph sets.
    const std::pair<std::uint16_t, std::int32_t> seconds[] = {{BitmapIds::RedEightSecond, 8},
                                                              {BitmapIds::RedTwoSecond, 2},
                                                              {BitmapIds::RedFourSecond, 4}};
    // The list above must have an entry for every element of secondDrawings, which bounds the
    // loop. Its order is kept, and RecogniseCard stops at the first match.
    for (std::size_t i = 0; i < secondDrawings.size(); ++i) {
        secondDrawings[i].picture.LoadFromResource(seconds[i].first);
        secondDrawings[i].value = seconds[i].second;
    }
}

bool CardReader::OutlineCornerAt(const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    return IsOutlineCorner(image, x, y);
}

bool CardReader::CardOutlineAt(const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    if (!IsOutlineCorner(image, x, y)) {
        return false;
    }
    // Nine pixels, rows y + 3 to y + 11, must each pass as dark or grey; a single other pixel
    // rejects the place.
    for (std::int32_t i = EdgeFirstRow; i <= EdgeLastRow; ++i) {
        if (!IsLeftEdge(image.PixelAt(x, y + i))) {
            return false;
        }
    }
    return true;
}

bool CardReader::StarPileOutlineAt(const CExtBitmap& image, std::int32_t x, std::int32_t y) {
    return IsOutlineCorner(image, x, y) && IsLeftEdge(image.PixelAt(x, y + EdgeFirstRow));
}

bool CardReader::RecogniseCard(std::int32_t x, std::int32_t y, const CExtBitmap& image, Card& card,
                               LayoutKind layout, GlyphSet glyphSet) const {
    // Set before any test, so that each early return leaves the card as callers expect it. Suit
    // and place keep their earlier contents on failure.
    card.value = NoCard;
    card.locked = true;
    if (!CardOutlineAt(image, x, y)) {
        return false;
    }

    // Where several templates would match, the second drawings win, then the higher value,
    // then black over red at one value.
    const bool blackOnly = glyphSet == GlyphSet::BlackOnly;
    bool found = false;
    // These drawings are all red, so they must not be tried when only black glyphs may appear.
    if (!blackOnly) {
        for (const SecondDrawing& second : secondDrawings) {
            if (MatchGlyph(second.picture, image, x, y)) {
                card.value = second.value;
                card.suit = RedSuit;
                found = true;
                break;
            }
        }
    }
    // Red is limited to values 1 to StarCard because red slot 0 holds the template of black value
    // 14, not a red card.
    for (std::int32_t value = TopCard; value >= FaceDown && !found; --value) {
        if (MatchGlyph(BlackGlyph(value), image, x, y)) {
            card.value = value;
            card.suit = BlackSuit;
            found = true;
        } else if (!blackOnly && value >= 1 && value <= StarCard &&
                   MatchGlyph(RedGlyph(value), image, x, y)) {
            card.value = value;
            card.suit = RedSuit;
            found = true;
        }
    }
    if (!found) {
        return false;
    }

    SetPlace(card, x, y, layout == LayoutKind::Alternate ? AlternatePanelOffsetY : PanelOffsetY);
    // The probe decides for ordinary cards only. The two special values below override it,
    // whatever colour it found.
    card.locked =
        !ColoursSimilar(image.PixelAt(x + FaceProbeX, y + FaceProbeY), FaceColour, FaceTolerance);
    if (card.value == FaceDown) {
        card.locked = true;
    } else if (card.value == WildCard) {
        card.locked = false;
    }
    return true;
}

bool CardReader::RecogniseStarPileCard(std::int32_t x, std::int32_t y, const CExtBitmap& image,
                                       Card& card) const {
    card.value = NoCard;
    card.locked = true;
    if (!StarPileOutlineAt(image, x, y)) {
        return false;
    }
    // The value is not written yet, so a place where neither star matches still returns with
    // NoCard. Black wins if both match.
    if (MatchGlyph(BlackGlyph(StarCard), image, x, y)) {
        card.suit = BlackSuit;
    } else if (MatchGlyph(RedGlyph(StarCard), image, x, y)) {
        card.suit = RedSuit;
    } else {
        return false;
    }
    card.value = StarCard;
    SetPlace(card, x, y, PanelOffsetY);
    // Only the marker lifts the lock set at the start. A star without it is still recognised and
    // returns true, but stays locked.
    if (SquaredDistance(image.PixelAt(x + MarkerProbeX, y + MarkerProbeY), MarkerColour) <
        MarkerSquaredTolerance) {
        card.locked = false;
    }
    return true;
}

}  // namespace tarnwick
