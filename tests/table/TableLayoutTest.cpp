/*
 * Checks the fixed places of each layout as plain rectangles, without painting anything. A place
 * must lie on a line the reader scans, keep clear of the blanked-out area and the piles, and keep
 * its top strip uncovered by cards painted later. The last test loads the same places into
 * CardsData and compares the links it builds with the overlaps worked out here from the
 * rectangles. The order of a layout's places matters, as it is taken for the painting order.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/CardsData.h"
#include "table/TableCards.h"
#include "table/TableGeometry.h"
#include "table/TableLayout.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

// The part of a card the reader needs: the outline's top edge, the left edge down to
// y + 11, the glyph from (x + 4, y + 3) up to 18 x 17 pixels and the face probe at
// (x + 20, y + 2): all within the top 20 rows.
constexpr std::int32_t ReadableRows = 20;

struct Box {
    std::int32_t left, top, right, bottom;  // right and bottom excluded

    // Boxes that merely touch do not overlap: one from 0 to 10 and one from 10 to 20 fail at 10 <
    // 10.
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
};

Box CardBox(std::int32_t x, std::int32_t y) {
    return {x, y, x + CardWidth, y + CardHeight};
}

// Lines are counted upwards from the first one, so y gets smaller from line to line. The left
// limit is included and the right one excluded.
bool OnScanLine(const LayoutPlace& place, bool alternate) {
    if (alternate) {
        return place.y <= AlternateFirstLineY && place.y >= AlternateLastLineY &&
               (AlternateFirstLineY - place.y) % AlternateLineStep == 0 &&
               place.x >= AlternateMinX && place.x < AlternateEndX;
    }
    const std::int32_t fromFirst = StandardFirstLineY - place.y;
    // The sign is tested before the remainder, since a place one whole step below the first line
    // would also leave remainder 0. The quotient runs from 0 to StandardRowCount - 1.
    return fromFirst >= 0 && fromFirst % StandardLineStep == 0 &&
           fromFirst / StandardLineStep < StandardRowCount && place.x >= StandardMinX &&
           place.x < StandardEndX;
}

TEST(TableLayout, NamesRoundTrip) {
    for (TableLayout layout : AllTableLayouts) {
        EXPECT_EQ(TableLayoutFromName(TableLayoutName(layout)), layout);
    }
    // An unknown name gives no layout instead of falling back to one.
    EXPECT_EQ(TableLayoutFromName("spiral"), std::nullopt);
    EXPECT_EQ(LayoutForSeed(4), TableLayout::Columns);
    EXPECT_EQ(LayoutForSeed(7), TableLayout::Alternate);
}

TEST(TableLayout, EveryCardIsReadable) {
    // The blank-out constants name the last row and column inside the area, so one is added to fit
    // Box, which excludes its right and bottom.
    const Box blankOut = {BlankOutLeft, BlankOutTop, BlankOutRight + 1, BlankOutBottom + 1};
    // The piles below the layout, with the alternate waste's first reading place above the
    // waste and the whole star pile of five.
    const Box piles[] = {
        {StockX, StockY, StockX + CardWidth, StockY + CardHeight},
        {WasteX, AlternateWasteY, WasteX + CardWidth, WasteY + CardHeight},
        {StarPileX(1), StarPileY(1), StarPileX(MaxStars) + CardWidth,
         StarPileY(MaxStars) + CardHeight},
    };
    for (TableLayout layout : AllTableLayouts) {
        SCOPED_TRACE(std::string(TableLayoutName(layout)));
        const bool alternate = layout == TableLayout::Alternate;
        const std::vector<LayoutPlace>& places = LayoutPlaces(layout);
        for (size_t i = 0; i < places.size(); ++i) {
            const LayoutPlace& a = places[i];
            SCOPED_TRACE(std::to_string(a.x) + "," + std::to_string(a.y));
            EXPECT_TRUE(OnScanLine(a, alternate));
            EXPECT_FALSE(CardBox(a.x, a.y).Overlaps(blankOut));
            for (const Box& pile : piles) {
                EXPECT_FALSE(CardBox(a.x, a.y).Overlaps(pile));
            }
            // Full card width but just the top rows: a later card may hide the rest of this one.
            const Box readable = {a.x, a.y, a.x + CardWidth, a.y + ReadableRows};
            for (size_t j = 0; j < places.size(); ++j) {
                const LayoutPlace& b = places[j];
                if (j == i) {
                    continue;
                }
                // Checked in both directions of the pair, whichever of the two is painted first.
                if (b.y == a.y) {
                    EXPECT_GE(std::abs(b.x - a.x), MinCardSpacing) << "same line";
                }
                if (j > i) {
                    // Painted later, so on top: it must leave the readable strip alone.
                    EXPECT_FALSE(CardBox(b.x, b.y).Overlaps(readable))
                        << "covered by " << b.x << "," << b.y;
                }
            }
        }
    }
}

TEST(TableLayout, LinksMatchThePictureAndOnlyCoveredCardsLieFaceDown) {
    for (TableLayout layout : AllTableLayouts) {
        SCOPED_TRACE(std::string(TableLayoutName(layout)));
        const bool alternate = layout == TableLayout::Alternate;
        const std::vector<LayoutPlace>& places = LayoutPlaces(layout);
        std::vector<Card> cards;
        for (const LayoutPlace& place : places) {
            // Any face-up value would do here, as the test looks at position and at whether the
            // card lies face down.
            cards.push_back(CardOnTable(place.faceDown ? FaceDown : 5, BlackSuit, place.x, place.y,
                                        false, alternate));
        }
        CardsData state;
        FillRows(state, cards, alternate);
        state.RebuildLinks();
        int covered = 0;
        int sideLinks = 0;
        for (const auto& row : state.rows) {
            for (const auto& node : row) {
                bool overlapped = false;
                for (const LayoutPlace& other : places) {
                    // A card is covered by one whose top is further down the picture and whose box
                    // meets its own. The strict comparison also leaves out the card itself and its
                    // neighbours on the same line.
                    overlapped = overlapped ||
                                 (other.y > node->y &&
                                  CardBox(other.x, other.y).Overlaps(CardBox(node->x, node->y)));
                }
                // Works both ways: a missing link would leave a covered card free, and an extra
                // link would hold back a card nothing lies on.
                EXPECT_EQ(node->IsFree(), !overlapped) << node->x << "," << node->y;
                if (node->IsFree()) {
                    EXPECT_NE(node->value, FaceDown) << "a free card at the start is face up";
                }
                covered += overlapped ? 1 : 0;
                // Counts cards, not links: one with links on both sides adds 1.
                sideLinks += node->covers[Left] || node->covers[Right] ? 1 : 0;
            }
        }
        // Guards the loop above against passing on a layout where nothing overlaps.
        EXPECT_GT(covered, 0);
        if (layout == TableLayout::Columns) {
            EXPECT_EQ(sideLinks, 0) << "columns lie straight";
        } else {
            EXPECT_GT(sideLinks, 0) << "pyramids lie on two cards";
        }
    }
}

}  // namespace

}  // namespace tarnwick
