/*
 * Compares the JSON that TableTruth derives from a TableView with what the reader is expected to
 * record for the same picture. StandardBoard supplies one full board, and the tests change single
 * fields of it or build an alternate board of their own. Whole JSON objects are compared where
 * possible, so an extra or missing key fails as well as a wrong value.
 */
#include <gtest/gtest.h>

#include "tests/table/ShownCard.h"

#include "table/TableCards.h"
#include "table/TableGeometry.h"
#include "table/TableTruth.h"

namespace tarnwick {

namespace {

using namespace TableGeometry;

using test::Shown;

// The face-down card comes first and the wild card below it second to last in y order, so the rows
// in the truth must be sorted by line and not by this list.
TableView StandardBoard() {
    TableView view;
    // Both front cards get the same last argument, yet the truth below has the 7 locked and the
    // wild card unlocked.
    view.layout = {Shown(FaceDown, BlackSuit, 170, 207), Shown(7, RedSuit, 113, 227, true),
                   Shown(WildCard, BlackSuit, 170, 227, true)};
    view.waste = Shown(8, BlackSuit, WasteX, WasteY);
    view.stockLeft = 4;
    view.starCount = 3;
    view.starPileGreyed = true;
    view.undoVisible = true;
    return view;
}

TEST(TableTruth, BoardIsReadCardByCardAsTheReaderRecordsIt) {
    const Json truth = TableTruth(StandardBoard(), false);
    // Rows run from the lowest line upwards: y 227 is row 0, y 207 is row 2, and the line between
    // them stays as an empty row. In these numbers panelX is three tenths of x rounded down, so
    // 113 gives 33, and panelY is y - 48, so 227 gives 179. The stock shows as a face-down card,
    // value 0.
    const Json expected = Json::parse(R"({
        "screen": "board", "status": "Monitoring game", "boardVisible": true,
        "alternateLayout": false, "undoVisible": true,
        "counters": {"gamesPlayed": 0, "tokens": 0, "lastScore": 0, "bestTokens": 0},
        "position": {
          "rows": [
            [{"value": 7, "suit": 1, "x": 113, "y": 227, "panelX": 33, "panelY": 179, "locked": true},
             {"value": 13, "suit": 4, "x": 170, "y": 227, "panelX": 51, "panelY": 179, "locked": false}],
            [],
            [{"value": 0, "suit": 4, "x": 170, "y": 207, "panelX": 51, "panelY": 159, "locked": true}]
          ],
          "waste": {"value": 8, "suit": 4, "x": 313, "y": 306, "panelX": 93, "panelY": 258, "locked": false},
          "starPile": {"value": 12, "suit": 4, "x": 386, "y": 310, "panelX": 115, "panelY": 262, "locked": true},
          "stock": {"value": 0, "suit": 4, "x": 242, "y": 306, "panelX": 72, "panelY": 258, "locked": true},
          "starCount": 3, "stockButtonVisible": false
        }})");
    // The dump prints the whole truth on failure, which is easier to compare than a single
    // differing field.
    EXPECT_EQ(truth, expected) << truth.dump(1);
}

TEST(TableTruth, EmptyPilesAreReadAsNoCard) {
    TableView view = StandardBoard();
    view.stockLeft = 0;
    view.starCount = 0;
    view.stockButtonVisible = true;
    const Json position = TableTruth(view, false)["position"];
    // An empty pile is written as value 103 with suit and position 0, and it counts as locked.
    const Json nothing = Json::parse(
        R"({"value": 103, "suit": 0, "x": 0, "y": 0, "panelX": 0, "panelY": 0, "locked": true})");
    EXPECT_EQ(position["stock"], nothing);
    EXPECT_EQ(position["starPile"], nothing);
    EXPECT_EQ(position["starCount"], 0);
    EXPECT_EQ(position["stockButtonVisible"], true);
}

// Unlike the standard board, lines without cards leave no empty row here, so two occupied lines
// give two rows. The star pile and stock are reported as not read even though the view holds cards
// for both.
TEST(TableTruth, AlternateLayoutKeepsOnlyLinesWithCardsAndSkipsThePiles) {
    TableView view;
    view.alternateLayout = true;
    view.layout = {Shown(FaceDown, BlackSuit, 313, 220), Shown(4, BlackSuit, 286, 245),
                   Shown(6, BlackSuit, 340, 245)};
    view.waste = Shown(5, RedSuit, WasteX, WasteY);
    view.stockLeft = 9;
    view.starCount = 2;
    view.stockButtonVisible = false;
    const Json position = TableTruth(view, false)["position"];
    ASSERT_EQ(position["rows"].size(), 2u);
    EXPECT_EQ(position["rows"][0].size(), 2u);
    // The panel offset differs from the standard layout's 48: y 245 becomes 127.
    EXPECT_EQ(position["rows"][0][0]["panelY"], 245 - 118);
    // The card further up the picture comes in the second row, although it is first in the view.
    EXPECT_EQ(position["rows"][1][0]["y"], 220);
    EXPECT_EQ(position["waste"]["suit"], RedSuit);
    EXPECT_EQ(position["waste"]["panelY"], WasteY - 118);
    // Differs from an empty pile in the standard layout by the locked flag alone, which is false
    // here.
    const Json notRead = Json::parse(
        R"({"value": 103, "suit": 0, "x": 0, "y": 0, "panelX": 0, "panelY": 0, "locked": false})");
    EXPECT_EQ(position["starPile"], notRead);
    EXPECT_EQ(position["stock"], notRead);
    // The view has two stars, but a pile that is not read counts none.
    EXPECT_EQ(position["starCount"], 0);
}

// Away from a resting board the truth has no position key at all. A flying card turns the board
// into "moving", which still reports the undo button, while the other screens report it as hidden
// though the view has it set. PlayAgain depends on pageShown: with it a game with score 12 is
// counted, without it the screen is "none" and the counters stay 0.
TEST(TableTruth, ScreensOtherThanTheBoard) {
    struct ScreenCase {
        ScreenKind screen;
        bool flying;
        bool pageShown;
        std::int32_t score;
        const char* expected;
    };
    // The space in front of "Waiting" is part of the expected status.
    const ScreenCase cases[] = {
        {ScreenKind::Board, true, false, 0,
         R"({"screen":"moving","status":"Monitoring game","boardVisible":false,"alternateLayout":false,"undoVisible":true,"counters":{"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"},
        {ScreenKind::Splash, false, true, 0,
         R"({"screen":"splash","status":"Monitoring game","boardVisible":false,"alternateLayout":false,"undoVisible":false,"counters":{"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"},
        {ScreenKind::OkDialog, false, false, 0,
         R"({"screen":"okDialog","status":"Monitoring game","boardVisible":false,"alternateLayout":false,"undoVisible":false,"counters":{"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"},
        {ScreenKind::ScoreScreen, false, false, 37,
         R"({"screen":"scoreScreen","status":"Monitoring game","boardVisible":false,"alternateLayout":false,"undoVisible":false,"counters":{"gamesPlayed":1,"tokens":0,"lastScore":37,"bestTokens":37}})"},
        {ScreenKind::PlayAgain, false, true, 12,
         R"({"screen":"playAgain","status":"Monitoring game","boardVisible":false,"alternateLayout":false,"undoVisible":false,"counters":{"gamesPlayed":1,"tokens":0,"lastScore":12,"bestTokens":12}})"},
        {ScreenKind::PlayAgain, false, false, 12,
         R"({"screen":"none","status":" Waiting","boardVisible":false,"alternateLayout":false,"undoVisible":false,"counters":{"gamesPlayed":0,"tokens":0,"lastScore":0,"bestTokens":0}})"},
    };
    for (const ScreenCase& screenCase : cases) {
        // Built anew for each case, so a flying card from one case does not carry into the next.
        TableView view = StandardBoard();
        view.screen = screenCase.screen;
        view.score = screenCase.score;
        if (screenCase.flying) {
            view.flying = TableView::FlyingCard{Shown(9, RedSuit, 200, 200), 250, 260};
        }
        EXPECT_EQ(TableTruth(view, screenCase.pageShown), Json::parse(screenCase.expected))
            << ScreenKindName(screenCase.screen);
    }
}

}  // namespace

}  // namespace tarnwick
