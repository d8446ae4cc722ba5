/*
 * Runs the painter and the reader against each other: a TableView describes a situation,
 * TablePainter draws it, and the reader turns the picture back into JSON. Most tests compare that
 * JSON as a whole with TableTruth for the same view, so any field that differs fails them. The
 * extra checks on single fields pin down rules that would go unnoticed if the reader and
 * TableTruth changed in the same way.
 */
#include <gtest/gtest.h>

#include "tests/table/ShownCard.h"

#include <cstdint>
#include <string>
#include <vector>

#include "assistant/ReadingJson.h"
#include "look/CExtBitmap.h"
#include "table/TablePainter.h"
#include "table/TableTruth.h"
#include "table/TableView.h"

namespace tarnwick {
namespace {

using test::Shown;

// The reader gets nothing but the painted pixels; the view itself never reaches it, so whatever
// the JSON holds was recovered from the picture.
Json ReadPainted(const TableView& view) {
    CExtBitmap image;
    image.Attach(TablePainter::PaintGameArea(view));
    return ReadCaptureToJson(image);
}

// The reader with the built-in templates on game areas painted by the practice table, in
// the situations the reading rules single out.
class PaintedTableReadingTest : public ::testing::Test {};

TEST_F(PaintedTableReadingTest, StandardBoardKeepsEmptyRowsAndReadsEveryPile) {
    TableView view;
    // The seven cards lie on only four lines (227, 197, 177 and 157), yet eight rows are expected
    // below, since the standard board keeps a place for lines without cards. The set mixes
    // face-down, wild, top and ordinary cards.
    view.layout = {Shown(3, RedSuit, 300, 197),
                   Shown(FaceDown, BlackSuit, 120, 227),
                   Shown(WildCard, BlackSuit, 173, 227, true),
                   Shown(TopCard, BlackSuit, 226, 227),
                   Shown(8, RedSuit, 400, 177, true),
                   Shown(2, RedSuit, 453, 177),
                   Shown(4, RedSuit, 130, 157)};
    view.waste = Shown(11, BlackSuit, 313, 306);
    view.stockLeft = 5;
    view.starCount = 3;
    view.stockButtonVisible = true;
    view.undoVisible = true;
    const Json reading = ReadPainted(view);
    EXPECT_EQ(reading, TableTruth(view, false));
    // A card on line 197 is in row 3 even while rows 1 and 2 are empty.
    const Json& rows = reading["position"]["rows"];
    ASSERT_EQ(rows.size(), 8u);
    EXPECT_EQ(rows[1], Json::array());
    EXPECT_EQ(rows[3][0]["value"], 3);
    EXPECT_EQ(reading["position"]["starCount"], 3);
}

TEST_F(PaintedTableReadingTest, AlternateBoardGivesRowsOnlyToLinesWithCards) {
    TableView view;
    view.alternateLayout = true;
    view.layout = {Shown(5, BlackSuit, 180, 270), Shown(6, BlackSuit, 233, 270),
                   Shown(7, BlackSuit, 400, 250)};
    view.waste = Shown(9, BlackSuit, 313, 306);
    view.stockLeft = 4;
    const Json reading = ReadPainted(view);
    EXPECT_EQ(reading, TableTruth(view, false));
    const Json& rows = reading["position"]["rows"];
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1][0]["value"], 7);
    EXPECT_EQ(rows[1][0]["panelY"], 250 - 118);
}

TEST_F(PaintedTableReadingTest, BoardsInMotionAreCaught) {
    struct Case {
        const char* name;
        bool waste;
        std::int32_t stockLeft;
        bool flying;
        const char* screen;
    };
    // An empty waste means motion only while the stock still has cards; with both empty the board
    // is at rest. The third case has a waste card, so only the card in flight can make it count as
    // moving.
    const Case cases[] = {
        {"empty waste, stock left", false, 3, false, "moving"},
        {"empty waste, empty stock", false, 0, false, "board"},
        {"a card in flight", true, 3, true, "moving"},
    };
    for (const Case& motion : cases) {
        SCOPED_TRACE(motion.name);
        TableView view;
        view.layout = {Shown(6, BlackSuit, 200, 227)};
        if (motion.waste) {
            view.waste = Shown(5, RedSuit, 313, 306);
        } else {
            view.waste.value = NoCard;
        }
        view.stockLeft = motion.stockLeft;
        if (motion.flying) {
            view.flying = TableView::FlyingCard{Shown(6, BlackSuit, 0, 0), 260, 260};
        }
        const Json reading = ReadPainted(view);
        EXPECT_EQ(reading["screen"], motion.screen);
        // A position is given only for a board at rest, so callers have to check for it before
        // they use it.
        EXPECT_EQ(reading.contains("position"), reading["screen"] == "board");
    }
}

TEST_F(PaintedTableReadingTest, EveryOtherScreenIsRecognised) {
    struct Case {
        ScreenKind screen;
        std::int32_t score;
    };
    // The score screen is tried with zero, a positive and a negative score, so the sign has to
    // survive the reading as well.
    const Case cases[] = {
        {ScreenKind::Splash, 0},        {ScreenKind::Interlude, 0},   {ScreenKind::Loading, 0},
        {ScreenKind::OkDialog, 0},      {ScreenKind::ScoreScreen, 0}, {ScreenKind::ScoreScreen, 87},
        {ScreenKind::ScoreScreen, -15}, {ScreenKind::PlayAgain, 40},
    };
    for (const Case& other : cases) {
        SCOPED_TRACE(std::string(ScreenKindName(other.screen)) + " " + std::to_string(other.score));
        TableView view;
        view.screen = other.screen;
        // The view carries the dialog as a flag besides the screen kind, so both are set together
        // for that case.
        view.okDialogShown = other.screen == ScreenKind::OkDialog;
        view.score = other.score;
        // Cards are put into the view for every screen, so the comparison also covers views that
        // still hold a table behind another screen.
        view.layout = {Shown(6, BlackSuit, 200, 227)};
        view.waste = Shown(5, RedSuit, 313, 306);
        EXPECT_EQ(ReadPainted(view), TableTruth(view, false));
    }
}

}  // namespace
}  // namespace tarnwick
