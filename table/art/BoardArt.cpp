/*
 * Paints the playing board and its OK dialog from fixed places in game-area pixels, back to front,
 * with later parts covering earlier ones. PaintBoard lays down the felt and tray, which fill the
 * whole area, then adds cards, piles and buttons as the view's fields ask for them. PaintOkDialog
 * adds only the dialog, so the board must already be on the canvas. Shapes and sprites go through
 * Canvas, cards through PaintCard and text through DrawLabel; nothing is remembered from one call
 * to the next.
 */
#include "table/art/BoardArt.h"

#include <algorithm>
#include <array>

#include "table/TableGeometry.h"
#include "table/art/CardArt.h"
#include "table/art/TableColours.h"
#include "table/art/TextArt.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

// First row of the tray. The two rows above it, 290 and 291, are the rim, so the felt ends at row
// 289.
constexpr std::int32_t TrayTop = 292;
// Rectangles are left, top, right, bottom, with right and bottom just outside: this plate is 190
// pixels wide and 29 high.
constexpr Rect TitlePlate = {36, 26, 226, 55};
constexpr Rect AlternateSign = {326, 72, 414, 93};
// The button on the stock area: a pill over the stock's lower half and a tab pointing at
// the waste. Their corners carry the reader's two signatures of the button.
constexpr Rect StockButton = {248, 324, 308, 348};
constexpr Rect StockButtonTab = {282, 303, 306, 319};
constexpr Rect UndoButton = {464, 330, 522, 356};
constexpr std::int32_t GlowWidth = 16;
// At most this many extra cards show beneath the stock's top card, however many are left.
constexpr std::int32_t StockDepth = 2;

constexpr COLORREF ButtonOrange = MakeColour(236, 140, 40);
constexpr COLORREF ButtonBlue = MakeColour(70, 110, 170);
// The second skin's buttons.
constexpr COLORREF ButtonViolet = MakeColour(150, 90, 210);
constexpr COLORREF ButtonTeal = MakeColour(30, 170, 150);
constexpr COLORREF SignPurple = MakeColour(128, 64, 160);

// Points right, towards the waste. The dots get no colour in the palette, so the button's plate
// shows through them.
constexpr std::array<std::string_view, 9> Arrow = {"#....", "##...", "###..", "####.", "#####",
                                                   "####.", "###..", "##...", "#...."};

constexpr std::array<std::string_view, 11> BallOnTee = {"..ww..", ".wwww.", "wwwwww", "wwwwww",
                                                        ".wwww.", "..ww..", "gggggg", ".gggg.",
                                                        "..gg..", "..gg..", ".kggk."};

void PaintFeltAndTray(Canvas& canvas) {
    canvas.FillGradient({0, 0, GameAreaWidth, TrayTop - 2}, TableColours::FeltTop,
                        TableColours::FeltBottom);
    canvas.Fill({0, TrayTop - 2, GameAreaWidth, TrayTop}, TableColours::TrayRim);
    canvas.Fill({0, TrayTop, GameAreaWidth, GameAreaHeight}, TableColours::Tray);
}

void PaintTitle(Canvas& canvas) {
    // The smaller navy plate laid on the gold one leaves a gold border two pixels wide.
    canvas.FillRounded(TitlePlate, 4, TableColours::DarkGold);
    canvas.FillRounded(
        {TitlePlate.left + 2, TitlePlate.top + 2, TitlePlate.right - 2, TitlePlate.bottom - 2}, 3,
        TableColours::Navy);
    // "GOLF", a ball on its tee, "SOLITAIRE".
    const std::int32_t top = TitlePlate.top + 8;
    DrawLabel(canvas, 48, top, "GOLF", TableColours::Gold, 2);
    SpritePalette ball;
    ball.Set('w', TableColours::Cream)
        .Set('g', TableColours::Gold)
        .Set('k', TableColours::DarkGold);
    canvas.DrawSprite(98, top, BallOnTee, ball);
    DrawLabel(canvas, 108, top, "SOLITAIRE", TableColours::Gold, 2);
}

void PaintAlternateSign(Canvas& canvas) {
    canvas.FillRounded(AlternateSign, 4, SignPurple);
    const std::string_view text = "ALPINE";
    // Centres the text: half of what the sign's width leaves over goes to its left. Moving the
    // sign moves the label with it.
    DrawLabel(canvas, (AlternateSign.left + AlternateSign.right - LabelWidth(text)) / 2,
              AlternateSign.top + 7, text, TableColours::Cream);
}

// Draws the hidden cards from the deepest up, each two pixels further left and up than the one
// above it. With three or more cards left, two lie at offsets -4 and -2 before the top card at 0;
// with one left, the loop does not run.
void PaintStock(Canvas& canvas, std::int32_t cardsLeft) {
    if (cardsLeft <= 0) {
        PaintEmptyPlace(canvas, StockX, StockY);
        return;
    }
    // A thicker pile shows under the top card while more cards remain.
    for (std::int32_t depth = std::min(cardsLeft - 1, StockDepth); depth > 0; --depth) {
        PaintCard(canvas, StockX - 2 * depth, StockY - 2 * depth, FaceDown, false, true);
    }
    PaintCard(canvas, StockX, StockY, FaceDown, false, true);
}

void PaintStarPile(Canvas& canvas, std::int32_t stars, bool greyed) {
    if (stars <= 0) {
        PaintEmptyPlace(canvas, StarPileX(1), StarPileY(1));
        return;
    }
    // Counts above MaxStars draw a full pile. Going upwards from 1 leaves the last star on top,
    // which is the card the gem below is placed on.
    const std::int32_t count = std::min(stars, MaxStars);
    for (std::int32_t n = 1; n <= count; ++n) {
        PaintCard(canvas, StarPileX(n), StarPileY(n), StarCard, false, greyed);
    }
    if (!greyed) {
        // A gem on the top card: stars can be spent.
        const std::int32_t x = StarPileX(count) + 29;
        const std::int32_t y = StarPileY(count) + 8;
        // A 5 x 5 dark gold setting with a 3 x 3 marker in its middle, both centred on (x, y).
        canvas.FillRounded({x - 2, y - 2, x + 3, y + 3}, 1, TableColours::DarkGold);
        canvas.Fill({x - 1, y - 1, x + 2, y + 2}, TableColours::StarMarker);
    }
}

void PaintStockButton(Canvas& canvas) {
    const COLORREF plate = canvas.Skinned(ButtonOrange, ButtonViolet);
    // The corner cut decides the button's corner pixels: with radius 3 the first row starts at x
    // 251 instead of 248. Changing the radius, here or on the tab, changes the corners that the
    // signatures are taken from.
    canvas.FillRounded(StockButton, 3, plate);
    const std::string_view text = "DEAL";
    DrawLabel(canvas, (StockButton.left + StockButton.right - LabelWidth(text)) / 2,
              StockButton.top + 9, text, TableColours::Ink);
    canvas.FillRounded(StockButtonTab, 3, plate);
    SpritePalette ink;
    ink.Set('#', TableColours::Ink);
    // The offsets centre the 5 x 9 arrow vertically in the 16-row tab, with four rows above it and
    // three below.
    canvas.DrawSprite(StockButtonTab.left + 11, StockButtonTab.top + 4, Arrow, ink);
}

void PaintUndoButton(Canvas& canvas) {
    canvas.FillRounded(UndoButton, 4, canvas.Skinned(ButtonBlue, ButtonTeal));
    const std::string_view text = "UNDO";
    DrawLabel(canvas, (UndoButton.left + UndoButton.right - LabelWidth(text)) / 2,
              UndoButton.top + 10, text, TableColours::Cream);
}

// A warm halo around the waste place, strongest at the place and fading outward.
void PaintLandingGlow(Canvas& canvas) {
    const Rect place = {WasteX, WasteY, WasteX + CardWidth, WasteY + CardHeight};
    for (std::int32_t y = place.top - GlowWidth; y < place.bottom + GlowWidth; ++y) {
        for (std::int32_t x = place.left - GlowWidth; x < place.right + GlowWidth; ++x) {
            // Right and bottom lie just outside the place, hence the + 1: the column at
            // place.right is at distance 1. Inside the place both terms are 0.
            const std::int32_t dx = std::max({place.left - x, x - place.right + 1, 0});
            const std::int32_t dy = std::max({place.top - y, y - place.bottom + 1, 0});
            // Taking the larger of the two distances makes the rings rectangular, with square
            // corners.
            const std::int32_t distance = std::max(dx, dy);
            if (distance == 0 || distance > GlowWidth) {
                continue;
            }
            // The weight, out of 256, falls from 220 beside the place to 70 at distance 16, so the
            // halo ends in a faint edge rather than at zero.
            canvas.Blend(x, y, TableColours::Glow, 230 - 10 * distance);
        }
    }
}

}  // namespace

// The order of the calls decides what covers what. The stock button must follow the stock it
// overlaps, and the glow comes before the waste and star pile but after the layout cards, which it
// may tint.
void PaintBoard(Canvas& canvas, const TableView& view) {
    PaintFeltAndTray(canvas);
    PaintTitle(canvas);
    if (view.alternateLayout) {
        PaintAlternateSign(canvas);
    }
    for (const Card& card : view.layout) {
        PaintCard(canvas, card.x, card.y, card);
    }
    PaintStock(canvas, view.stockLeft);
    if (view.flying) {
        PaintLandingGlow(canvas);
    }
    if (view.waste.value == NoCard) {
        PaintEmptyPlace(canvas, WasteX, WasteY);
    } else {
        PaintCard(canvas, WasteX, WasteY, view.waste);
    }
    PaintStarPile(canvas, view.starCount, view.starPileGreyed);
    if (view.stockButtonVisible) {
        PaintStockButton(canvas);
    }
    if (view.undoVisible) {
        PaintUndoButton(canvas);
    }
    // Tested a second time because the travelling card has to lie above everything, buttons
    // included, while its glow belongs beneath the piles.
    if (view.flying) {
        PaintCard(canvas, view.flying->x, view.flying->y, view.flying->card);
    }
}

void PaintOkDialog(Canvas& canvas) {
    const Rect panel = {186, 222, 386, 334};
    // The shadow is the panel's own shape moved three pixels right and down; painted first, it
    // shows only along the right and bottom edges.
    canvas.FillRounded({panel.left + 3, panel.top + 3, panel.right + 3, panel.bottom + 3}, 5,
                       MakeColour(8, 8, 8));
    canvas.FillRounded(panel, 5, TableColours::Navy);
    canvas.FillRounded({panel.left + 3, panel.top + 3, panel.right - 3, panel.bottom - 3}, 4,
                       TableColours::Cream);
    const std::string_view line1 = "NO MORE MOVES";
    const std::string_view line2 = "THE STOCK IS EMPTY";
    // The text lines are centred on the panel, at x 286, while the button keeps its own place,
    // centred at x 310.
    const std::int32_t middle = (panel.left + panel.right) / 2;
    DrawLabel(canvas, middle - LabelWidth(line1) / 2, panel.top + 18, line1, TableColours::Navy);
    DrawLabel(canvas, middle - LabelWidth(line2) / 2, panel.top + 34, line2, TableColours::Ink);
    canvas.FillRounded(OkButtonArea, 4,
                       canvas.Skinned(TableColours::DarkGold, MakeColour(40, 90, 60)));
    canvas.FillRounded({OkButtonArea.left + 2, OkButtonArea.top + 2, OkButtonArea.right - 2,
                        OkButtonArea.bottom - 2},
                       3, canvas.Skinned(TableColours::Gold, MakeColour(120, 210, 140)));
    const std::string_view ok = "OK";
    // LabelWidth needs the same scale as DrawLabel, here 2, or the text would sit off centre.
    DrawLabel(canvas, (OkButtonArea.left + OkButtonArea.right - LabelWidth(ok, 2)) / 2,
              OkButtonArea.top + 9, ok, TableColours::Navy, 2);
}

}  // namespace tarnwick
