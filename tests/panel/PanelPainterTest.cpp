/*
 * Paints the panel into a memory buffer and compares single pixels and picture parts with the
 * skin, glyph strips, marker and icons they should come from. A position passes through two steps:
 * CopyPosition turns cards, cover lines and moves into panel coordinates in a snapshot, and
 * PaintPanel draws that snapshot as its flags allow. Some tests stop after the first step and
 * check the coordinates; others call DrawCard directly. Text goes to a recording painter, so no
 * font affects the result.
 */
#include <gtest/gtest.h>

#include <limits>

#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "panel/PanelPainter.h"
#include "tests/game/PositionBuilder.h"
#include "tests/panel/PanelTestSupport.h"
#include "tests/support/Pictures.h"

namespace tarnwick {
namespace {

using test::RecordingTextPainter;

constexpr COLORREF Black = MakeColour(0, 0, 0);
constexpr COLORREF White = MakeColour(255, 255, 255);
// The face colour of locked and face-down cards, and the ground of the locked glyph strips;
// unlocked faces are white.
constexpr COLORREF Grey = MakeColour(192, 192, 192);
constexpr COLORREF Red = MakeColour(255, 0, 0);

class PanelPainterTest : public testing::Test {
  protected:
    PanelPictures pictures = PanelPictures::Load();
    // Collects calls from each Paint in a test, so a test that paints twice has to clear it before
    // reading the second set.
    RecordingTextPainter text;

    PixelBuffer Paint(const PanelSnapshot& snapshot) {
        PixelBuffer panel;
        panel.Resize(PanelLayout::PanelSize.width, PanelLayout::PanelSize.height);
        PaintPanel(panel, snapshot, pictures, text);
        return panel;
    }

    // Whether the picture shows `part` of `source` with its top-left at (x, y).
    static bool Shows(const PixelBuffer& picture, std::int32_t x, std::int32_t y,
                      const PixelBuffer& source, const Rect& part) {
        // The right and bottom edges of `part` are exclusive, so {55, 0, 66, 13} compares 11
        // columns and 13 rows.
        for (std::int32_t row = part.top; row < part.bottom; ++row) {
            for (std::int32_t column = part.left; column < part.right; ++column) {
                if (GetPixel(picture, x + column - part.left, y + row - part.top) !=
                    GetPixel(source, column, row)) {
                    return false;
                }
            }
        }
        return true;
    }
    // Uses the same coordinates in both pictures, as the skin is drawn with its top-left at the
    // panel's.
    bool ShowsSkin(const PixelBuffer& picture, const Rect& area) const {
        return Shows(picture, area.left, area.top, pictures.skin, area);
    }
    // Whether the marker's opaque pixels are all at `at`.
    bool ShowsMarker(const PixelBuffer& picture, Point at) const {
        const PixelBuffer& marker = pictures.hintMarker;
        // The marker's top-left pixel gives its transparent colour. Pixels of that colour are
        // skipped, because whatever lies under the marker shows there.
        const COLORREF key = GetPixel(marker, 0, 0);
        for (std::int32_t y = 0; y < marker.height; ++y) {
            for (std::int32_t x = 0; x < marker.width; ++x) {
                const COLORREF colour = GetPixel(marker, x, y);
                if (colour != key && GetPixel(picture, at.x + x, at.y + y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(PanelPainterTest, PicturesAreThereInTheirSizes) {
    EXPECT_EQ(pictures.skin.width, 227);
    EXPECT_EQ(pictures.skin.height, 328);
    for (const PixelBuffer* strip : {&pictures.glyphsRed, &pictures.glyphsBlack,
                                     &pictures.glyphsRedLocked, &pictures.glyphsBlackLocked}) {
        // Glyph cells are 11 pixels wide; the highest one used below, cell 13, covers columns 143
        // to 153 and so fits into 159.
        EXPECT_EQ(strip->width, 159);
        EXPECT_EQ(strip->height, 14);
    }
    EXPECT_EQ(pictures.hintMarker.width, 23);
    EXPECT_EQ(pictures.undoIcon.height, 23);
    EXPECT_EQ(pictures.okPicture.width, 36);
    EXPECT_EQ(pictures.okPicture.height, 31);
    // Locked strips lie on grey, the others on white.
    EXPECT_EQ(GetPixel(pictures.glyphsBlackLocked, 0, 0), Grey);
    EXPECT_EQ(GetPixel(pictures.glyphsRed, 0, 0), White);
}

TEST_F(PanelPainterTest, CardMiniatures) {
    struct Case {
        const char* card;
        const PixelBuffer* strip;  // nothing: no glyph
        std::int32_t cell;
        COLORREF face;
    };
    // A numbered card's cell is its value less one, so 7 is cell 6. A "!" locks the card, which
    // changes both the strip and the face colour.
    const Case cases[] = {
        {"5b", &pictures.glyphsBlack, 4, White},
        {"7r!", &pictures.glyphsRedLocked, 6, Grey},
        {"11b!", &pictures.glyphsBlackLocked, 10, Grey},
        {"W", &pictures.glyphsBlack, 12, White},
        {"T", &pictures.glyphsBlack, 13, White},
    };
    const std::int32_t x = 40;
    const std::int32_t y = 30;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // A background that no card uses, so a pixel just outside the card reveals any
        // overdrawing.
        PixelBuffer panel = SolidPicture(80, 80, MakeColour(1, 2, 3));
        DrawCard(panel, ParseCard(c.card), x, y, pictures);
        // Frame: two pixels left, top and bottom, one on the right; black face corners.
        for (const Point black :
             {Point{x, y}, Point{x + 1, y + 1}, Point{x + 1, y + 26}, Point{x + 15, y + 27},
              Point{x + 15, y + 5}, Point{x + 2, y + 2}, Point{x + 14, y + 2},
              Point{x + 14, y + 25}, Point{x + 2, y + 25}}) {
            EXPECT_EQ(GetPixel(panel, black.x, black.y), Black) << black.x << "," << black.y;
        }
        // The face's last and first columns, at a height below the glyph, which ends at y + 15.
        // Both must be face-coloured for the frame to have its uneven widths.
        EXPECT_EQ(GetPixel(panel, x + 14, y + 20), c.face);
        EXPECT_EQ(GetPixel(panel, x + 2, y + 20), c.face);
        // A card is 16 pixels wide, so x + 16 is the first column beyond it and keeps the
        // background.
        EXPECT_EQ(GetPixel(panel, x + 16, y + 5), MakeColour(1, 2, 3));
        // For the 7 this is columns 66 to 76. The cell is 13 rows high in a 14-row strip; the
        // strip's last row is not compared.
        const Rect cell{c.cell * 11, 0, c.cell * 11 + 11, 13};
        EXPECT_TRUE(Shows(panel, x + 3, y + 3, *c.strip, cell));
    }
}

TEST_F(PanelPainterTest, RedWildCardShowsRedW) {
    PixelBuffer panel = SolidPicture(40, 40, 0);
    Card wild = ParseCard("W");
    // ParseCard gives "W" the black glyph, as the table above shows. Changing the suit must switch
    // the strip while the cell stays 12.
    wild.suit = RedSuit;
    DrawCard(panel, wild, 0, 0, pictures);
    EXPECT_TRUE(Shows(panel, 3, 3, pictures.glyphsRed, {12 * 11, 0, 13 * 11, 13}));
}

TEST_F(PanelPainterTest, FaceDownNoGlyphAndNegativeCards) {
    PixelBuffer panel = SolidPicture(40, 40, MakeColour(1, 2, 3));
    DrawCard(panel, ParseCard("D"), 0, 0, pictures);
    EXPECT_EQ(GetPixel(panel, 0, 0), Black);
    EXPECT_EQ(GetPixel(panel, 15, 27), Black);
    // A face-down card has a frame one pixel wide on each side, so grey begins at (1, 1), where a
    // face-up card is still black.
    for (std::int32_t y = 1; y < 27; ++y) {
        for (std::int32_t x = 1; x < 15; ++x) {
            ASSERT_EQ(GetPixel(panel, x, y), Grey) << x << "," << y;
        }
    }
    // A value with no glyph cell keeps a plain face; a negative one draws nothing.
    Card unknown = ParseCard("5b");
    // By the rule of value less one this would be cell 14, columns 154 to 164, which runs past the
    // 159-pixel strip.
    unknown.value = 15;
    DrawCard(panel, unknown, 20, 0, pictures);
    // The 11 by 13 pixels where a glyph would be for a card at x 20.
    for (std::int32_t y = 3; y < 16; ++y) {
        for (std::int32_t x = 23; x < 34; ++x) {
            ASSERT_EQ(GetPixel(panel, x, y), White) << x << "," << y;
        }
    }
    // The whole buffer is compared afterwards, so a stray pixel anywhere would be noticed, not
    // just one at the card's place.
    const PixelBuffer before = panel;
    unknown.value = -1;
    DrawCard(panel, unknown, 0, 0, pictures);
    EXPECT_EQ(panel.bytes, before.bytes);
}

TEST_F(PanelPainterTest, CardsArePlacedByTheirPanelPoint) {
    // Game-area (300, 167) in row 6 is panel (90, 119).
    PanelSnapshot snapshot;
    // The list holds row, game-area x and card; the last argument is the waste card. The empty
    // braces mean no moves, so no hint points.
    CopyPosition(*MakePosition({{6, 300, "4r"}}, "6b"), {}, snapshot);
    ASSERT_EQ(snapshot.layoutCards.size(), 1u);
    EXPECT_EQ(snapshot.layoutCards[0].panelX, 90);
    EXPECT_EQ(snapshot.layoutCards[0].panelY, 119);
}

TEST_F(PanelPainterTest, LowRowsAreLiftedClearOfThePilesAndCounters) {
    // Row 0 maps to panel y 179: its cards would end at 207, over the piles (from 150) and
    // the counters (from 190). The layout is lifted by 59 to end at 148, with its cover
    // lines and its plays' markers; a pile's marker stays.
    auto position = MakePosition({{0, 300, "4r"}, {1, 300, "9b"}}, "6b");
    // One move lies in the layout and one on a pile, to show that the lift applies to the first
    // alone.
    Move play = CardMove(*position->rows[0][0], 0, 0);
    const Move stock = StockMove(position->stock);
    PanelSnapshot snapshot;
    CopyPosition(*position, {play, stock}, snapshot);
    ASSERT_EQ(snapshot.layoutCards.size(), 2u);
    // The higher row comes first in the list: row 1 at 169, then row 0 at 179. Painting in this
    // order lets the covering card lie over the covered one.
    EXPECT_EQ(snapshot.layoutCards[1].panelY, 179 - 59);
    EXPECT_EQ(snapshot.layoutCards[0].panelY, 169 - 59);
    ASSERT_EQ(snapshot.coverLines.size(), 1u);
    // A cover line runs from the covering card to the card it covers, and both ends need the same
    // lift to stay on their cards.
    EXPECT_EQ(snapshot.coverLines[0].from.y, 179 - 59);
    EXPECT_EQ(snapshot.coverLines[0].to.y, 169 - 59);
    ASSERT_EQ(snapshot.hintPoints.size(), 2u);
    EXPECT_EQ(snapshot.hintPoints[0].y, play.panelY - 59);
    EXPECT_EQ(snapshot.hintPoints[1].y, stock.panelY);

    // A layout as tall as the panel is lifted only as far as the panel's top.
    CopyPosition(*MakePosition({{0, 300, "4r"}, {17, 300, "9b"}}, "6b"), {}, snapshot);
    // Row 17 starts at y 9. Lifting by the full 59 would put it at -50, so the lift stops at 9 and
    // row 0 ends up at 170.
    EXPECT_EQ(snapshot.layoutCards.front().panelY, 0);
    EXPECT_EQ(snapshot.layoutCards.back().panelY, 179 - 9);
}

TEST_F(PanelPainterTest, PositionPilesAndLinesOnTheSkin) {
    // The row-6 card at panel (90, 119) covers the row-7 card above it; a face-down card
    // lies beside that one at (120, 109).
    auto position = MakePosition({{6, 300, "4r"}, {7, 300, "9b"}, {7, 400, "D"}}, "6b");
    position->stock.value = FaceDown;
    position->starPile = ParseCard("S!");
    PanelSnapshot snapshot;
    snapshot.showBoard = true;
    CopyPosition(*position, {}, snapshot);
    // The row-7 card at 400 lies clear of the row-6 card, so just the pair at 300 gets a line.
    ASSERT_EQ(snapshot.coverLines.size(), 1u);
    const PixelBuffer panel = Paint(snapshot);

    // The bottom row of the 28-pixel card, which starts at 119.
    EXPECT_EQ(GetPixel(panel, 90, 119 + 27), Black);
    EXPECT_EQ(GetPixel(panel, 90 + 14, 119 + 20), White);
    EXPECT_EQ(GetPixel(panel, 90 + 14, 119 + 2), Black);  // a corner of the face
    // The row-7 card starts ten pixels higher, so its top strip stays visible above the card that
    // covers it.
    EXPECT_EQ(GetPixel(panel, 90, 109), Black);           // the covered card
    // One pixel in from the corner tells the two kinds of card apart: grey when face down, frame
    // black when face up.
    EXPECT_EQ(GetPixel(panel, 121, 110), Grey);           // the face-down card
    // Piles have their tops at y 150 and glyphs start three pixels in, so this waste card stands
    // at (95, 150). Columns 55 to 65 are cell 5, the 6.
    EXPECT_TRUE(Shows(panel, 98, 153, pictures.glyphsBlack, {55, 0, 66, 13}));  // waste 6
    EXPECT_EQ(GetPixel(panel, 67, 151), Grey);                                  // stock
    EXPECT_TRUE(Shows(panel, 117, 153, pictures.glyphsBlackLocked, {121, 0, 132, 13}));
    // The centre line runs from (95, 119) to (95, 109), over both cards.
    for (std::int32_t y = 109; y <= 119; ++y) {
        // The line must be drawn after the cards; otherwise the row-6 card's frame would hide its
        // lower end at y 119.
        EXPECT_EQ(GetPixel(panel, 95, y), Red) << y;
    }
    // Just below the line's end and just right of it the black frame remains: the line includes
    // its end point and is one pixel wide.
    EXPECT_EQ(GetPixel(panel, 95, 120), Black);
    EXPECT_EQ(GetPixel(panel, 96, 119), Black);
    // The Undo icon, its magenta corner left out.
    EXPECT_EQ(GetPixel(panel, 194 + 11, 150 + 11), GetPixel(pictures.undoIcon, 11, 11));
    // The icon's top-left pixel is of its transparent colour, so the skin shows through at (194,
    // 150).
    EXPECT_TRUE(ShowsSkin(panel, {194, 150, 195, 151}));
    // Around all that, the skin.
    EXPECT_TRUE(ShowsSkin(panel, {0, 0, 227, 109}));
    // The strip below the last counter box, which ends at 220, stays untouched too.
    EXPECT_TRUE(ShowsSkin(panel, {0, 222, 227, 232}));
}

TEST_F(PanelPainterTest, EmptyPilesAndHighRowsLeaveTheSkin) {
    // Rows are ten pixels apart and row 17 starts at 9, so row 18 would start at -1. Such rows are
    // left out of the snapshot instead of being drawn cut off.
    auto position = MakePosition({{18, 100, "5b"}, {19, 100, "6b"}}, "3b");
    position->waste.value = NoCard;
    position->stock.value = NoCard;
    position->starPile.value = NoCard;
    PanelSnapshot snapshot;
    snapshot.showBoard = true;
    CopyPosition(*position, {}, snapshot);
    EXPECT_TRUE(snapshot.layoutCards.empty());
    EXPECT_TRUE(snapshot.coverLines.empty());
    const PixelBuffer panel = Paint(snapshot);
    // The area stops short of the Undo icon at x 194 and the counters at y 190, which are drawn
    // even with no cards.
    EXPECT_TRUE(ShowsSkin(panel, {0, 0, 194, 189}));
}

TEST_F(PanelPainterTest, MarkersFollowTheFlags) {
    auto position = MakePosition({{6, 300, "4r"}}, "5b");
    Move play;
    // The card's own panel point. Its marker is expected at (87, 123), three pixels left and four
    // down.
    play.panelX = 90;
    play.panelY = 119;
    struct Case {
        bool showBoard;
        bool showOk;
        bool showMarkers;
        bool autoPlay;
        bool onCard;  // the marker at the move
        bool onOk;    // the marker beside the OK picture
    };
    // Auto-play takes the marker off the card but not off the OK picture. The OK picture and its
    // marker do not depend on showBoard, and showMarkers by itself draws nothing.
    const Case cases[] = {
        {true, false, true, false, true, false},   {true, false, false, false, false, false},
        {true, false, true, true, false, false},   {true, true, true, true, false, true},
        {false, true, true, false, false, true},   {false, true, false, false, false, false},
        {false, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.showBoard << c.showOk << c.showMarkers << c.autoPlay);
        PanelSnapshot snapshot;
        snapshot.showBoard = c.showBoard;
        snapshot.showOk = c.showOk;
        snapshot.showMarkers = c.showMarkers;
        snapshot.autoPlayActive = c.autoPlay;
        // The same move is passed in each case, so a missing marker is due to the flags and not to
        // a lack of moves.
        CopyPosition(*position, {play}, snapshot);
        const PixelBuffer panel = Paint(snapshot);
        EXPECT_EQ(ShowsMarker(panel, {87, 123}), c.onCard);
        EXPECT_EQ(ShowsMarker(panel, {98, 130}), c.onOk);
        // The OK picture replaces the position.
        const bool okShown =
            GetPixel(panel, 84 + 18, 110 + 15) == GetPixel(pictures.okPicture, 18, 15);
        EXPECT_EQ(okShown, c.showOk);
        // This point is the card's black corner and lies within the OK picture's area, so it tells
        // which of the two was painted.
        EXPECT_EQ(GetPixel(panel, 90, 119) == Black, c.showBoard && !c.showOk);
    }
}

TEST_F(PanelPainterTest, CountersTexts) {
    PanelSnapshot snapshot;
    snapshot.counters.gamesPlayed = 3;
    // The tokens shown are the tokens plus the last score: 120 + 45 = 165.
    snapshot.counters.tokens = 120;
    snapshot.counters.lastScore = 45;
    snapshot.counters.bestTokens = 200;
    const PixelBuffer panel = Paint(snapshot);
    ASSERT_EQ(text.calls.size(), 3u);
    // The boxes are 18 pixels high but the lines only 12 apart, so the first two overlap from 202
    // to 208.
    const std::pair<Rect, const char*> expected[] = {{{9, 190, 99, 208}, "Games: 3"},
                                                     {{9, 202, 99, 220}, "Tokens: 165"},
                                                     {{118, 190, 208, 208}, "Best: 200"}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(text.calls[i].text, expected[i].second);
        EXPECT_EQ(text.calls[i].box.left, expected[i].first.left);
        EXPECT_EQ(text.calls[i].box.top, expected[i].first.top);
        EXPECT_EQ(text.calls[i].box.right, expected[i].first.right);
        EXPECT_EQ(text.calls[i].box.bottom, expected[i].first.bottom);
        EXPECT_EQ(text.calls[i].colour, MakeColour(50, 0, 32));
    }
    // Nothing else is drawn on the skin.
    EXPECT_TRUE(ShowsSkin(panel, {0, 0, 227, 190}));

    // Without this, calls[1] below would still be the text of the first painting.
    text.calls.clear();
    snapshot.counters.tokens = std::numeric_limits<std::int32_t>::max();
    Paint(snapshot);
    // 2147483647 + 45 does not fit into 32 signed bits, so the sum has to be formed in a wider
    // type.
    EXPECT_EQ(text.calls[1].text, "Tokens: 2147483692");
}

}  // namespace
}  // namespace tarnwick
