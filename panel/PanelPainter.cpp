/*
 * Paints the whole panel into a pixel buffer, back to front, from a snapshot. PaintPanel clears
 * the buffer, lays the skin on it, adds the OK picture or the board, and writes the counters last.
 * DrawHint draws the board, placing its cards with DrawCard, which cuts the glyph for a card's
 * value from the strip that GlyphStrip chooses by colour and lock state.
 */
#include "panel/PanelPainter.h"

#include "platform/Raster.h"

namespace tarnwick {

namespace {

using namespace PanelLayout;

// Glyph cells run from value 1 to value 14 (1 to 11, star, W, A).
constexpr std::int32_t GlyphCellCount = 14;

// Returns a reference into `pictures`, not a copy, so it is valid only as long as they are.
const PixelBuffer& GlyphStrip(const Card& card, const PanelPictures& pictures) {
    if (card.IsRed()) {
        return card.locked ? pictures.glyphsRedLocked : pictures.glyphsRed;
    }
    return card.locked ? pictures.glyphsBlackLocked : pictures.glyphsBlack;
}

}  // namespace

// Replaces the first "%d" by text search, not by printf rules: "%d of %d" with 7 gives "7 of %d",
// and a format without a slot comes back unchanged.
std::string FormatCounter(std::string_view format, std::int64_t value) {
    std::string text(format);
    const std::size_t slot = text.find("%d");
    if (slot != std::string::npos) {
        text.replace(slot, 2, std::to_string(value));
    }
    return text;
}

void DrawCard(PixelBuffer& target, const Card& card, std::int32_t x, std::int32_t y,
              const PanelPictures& pictures) {
    // DrawHint passes the layout cards on unfiltered, so this test is what keeps those with a
    // negative value off the panel.
    if (card.value < 0) {
        return;
    }
    // Fills the whole card with the frame colour; the face laid over it leaves only the edge
    // showing as the frame.
    FillRect(target, {x, y, x + CardSize.width, y + CardSize.height}, PanelColours::Frame);
    if (card.value == FaceDown) {
        // Right and bottom are exclusive, so this back is 14 by 26 pixels with no black corners,
        // against 13 by 24 for a face.
        FillRect(target, {x + 1, y + 1, x + 15, y + 27}, PanelColours::LockedFace);
        return;
    }
    // A face card's frame is 2 pixels wide on the left, top and bottom and 1 on the right,
    // and its face has black corners.
    FillRect(target, {x + 2, y + 2, x + 15, y + 26},
             card.locked ? PanelColours::LockedFace : PanelColours::Face);
    for (const Point corner :
         {Point{x + 2, y + 2}, Point{x + 14, y + 2}, Point{x + 14, y + 25}, Point{x + 2, y + 25}}) {
        PlotPixel(target, corner.x, corner.y, PanelColours::Frame);
    }
    // The strip has no cell beyond value 14; such a card keeps its empty face.
    if (card.value > GlyphCellCount) {
        return;
    }
    // Cells lie side by side: value 1 starts at column 0, value 14 at 13 cell widths.
    const std::int32_t cellLeft = (card.value - 1) * GlyphCell.width;
    CopyOpaque(target, x + 3, y + 3, GlyphStrip(card, pictures),
               {cellLeft, 0, cellLeft + GlyphCell.width, GlyphCell.height});
}

void DrawHint(PixelBuffer& target, const PanelSnapshot& snapshot, const PanelPictures& pictures) {
    // Drawn in list order, so a later card covers an earlier one where they overlap.
    for (const Card& card : snapshot.layoutCards) {
        DrawCard(target, card, card.panelX, card.panelY, pictures);
    }
    if (snapshot.waste.value != NoCard) {
        DrawCard(target, snapshot.waste, Waste.x, Waste.y, pictures);
    }
    // The stock is drawn only as a card back; with any other value nothing is drawn for it.
    if (snapshot.stock.value == FaceDown) {
        DrawCard(target, snapshot.stock, Stock.x, Stock.y, pictures);
    }
    if (snapshot.starPile.value != NoCard) {
        DrawCard(target, snapshot.starPile, StarPile.x, StarPile.y, pictures);
    }
    // After all cards, so that the lines lie on top of them.
    for (const CoverLine& line : snapshot.coverLines) {
        DrawLine(target, line.from, line.to, PanelColours::CoverLine);
    }
    DrawTransparent(target, UndoIcon.x, UndoIcon.y, pictures.undoIcon);
    // Auto-play hides only these markers; the cards, cover lines and undo icon are drawn
    // regardless.
    if (snapshot.showMarkers && !snapshot.autoPlayActive) {
        for (const Point point : snapshot.hintPoints) {
            DrawTransparent(target, point.x + MarkerOffset.x, point.y + MarkerOffset.y,
                            pictures.hintMarker);
        }
    }
}

void PaintPanel(PixelBuffer& target, const PanelSnapshot& snapshot, const PanelPictures& pictures,
                PanelTextPainter& text) {
    // Where the panel is larger than the skin, it shows black rather than old pixels.
    FillRect(target, {0, 0, target.width, target.height}, 0);
    CopyOpaque(target, 0, 0, pictures.skin, {0, 0, target.width, target.height});
    // The OK picture wins when both flags are set; with neither, only the skin and the counters
    // show.
    if (snapshot.showOk) {
        DrawTransparent(target, OkPicture.x, OkPicture.y, pictures.okPicture);
        if (snapshot.showMarkers) {
            // The marker's place follows the OK picture's size: (98, 130) for 36 x 31.
            DrawTransparent(target, pictures.okPicture.width / 2 + 80,
                            pictures.okPicture.height / 2 + 115, pictures.hintMarker);
        }
    } else if (snapshot.showBoard) {
        DrawHint(target, snapshot, pictures);
    }
    const GameCounters& counters = snapshot.counters;
    text.DrawText(target, GamesBox, FormatCounter(CounterFormats::Games, counters.gamesPlayed),
                  PanelColours::CounterText);
    text.DrawText(target, TokensBox, FormatCounter(CounterFormats::Tokens, counters.ShownTokens()),
                  PanelColours::CounterText);
    text.DrawText(target, BestBox, FormatCounter(CounterFormats::Best, counters.bestTokens),
                  PanelColours::CounterText);
}

}  // namespace tarnwick
