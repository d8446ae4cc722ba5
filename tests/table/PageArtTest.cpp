/*
 * Checks that painted pages and boards are understood by the code that reads real screens. The
 * fixture puts a painted page into a window on a simulated desktop and lets GameScreen search for
 * it; the tests then compare the anchor, the marker, the button and the score with what was
 * painted. A page must be shown and located before its capture or anchor is used. The pile test
 * needs no window: it paints the game area and reads it straight to JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "assistant/ReadingJson.h"
#include "image/ImageSearch.h"
#include "locate/GameScreen.h"
#include "locate/PlayAgainButton.h"
#include "locate/WindowFinder.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"
#include "recognition/BoardReader.h"
#include "table/TableGeometry.h"
#include "tests/table/ArtFixture.h"

namespace tarnwick {
namespace {

// The page in a browser window, found by the real locator with the built-in pictures.
class PageArtTest : public ::testing::Test {
  protected:
    // Replaces the page shown, and starts the locator afresh.
    void ShowPage(const TableView& view, const PageOptions& options) {
        screen = std::make_unique<GameScreen>(desktop);
        // The last page's window has to go first, or a test that shows several pages would leave
        // two windows with the same title for the locator to choose from.
        if (window != NoWindow) {
            desktop.RemoveWindow(window);
        }
        auto content = std::make_shared<SimPictureContent>();
        const PixelBuffer page = TablePainter::PaintPage(view, options);
        content->AddPicture(page, {0, 0});
        // The window is exactly as large as the page, with its top left corner at (30, 20) on the
        // desktop.
        window = desktop.AddWindow(
            {"Pogo Games", "Chrome_WidgetWin_1", {30, 20, 30 + page.width, 20 + page.height}},
            std::move(content));
    }

    // The locator may need more than one call to get there, so it has six tries; the cap makes a
    // page it cannot find fail instead of looping for ever.
    bool Locate() {
        for (int call = 0; call < 6; ++call) {
            if (screen->LocateGameArea()) {
                return true;
            }
        }
        return false;
    }

    // Declared before screen, which is built on it, so that it is destroyed after it.
    SimDesktop desktop{{1280, 1024}};
    std::unique_ptr<GameScreen> screen;
    WindowId window = NoWindow;
};

// A page to paint, and through screen and options also what the locator has to report about it.
struct PageCase {
    const char* name;
    ScreenKind screen;
    PageOptions options;
};

TEST_F(PageArtTest, LocatorFindsTheAnchorTheButtonAndTheMarker) {
    PageOptions shaded;
    shaded.playAgainShaded = true;
    PageOptions marker;
    marker.blankOutMarker = true;
    // Moves the game area away from its default place, so that an anchor assumed instead of found
    // would show.
    marker.areaLeft = 70;
    marker.areaTop = 150;
    PageOptions noisy;
    noisy.jitter = test::ArtJitter;
    noisy.jitterSeed = 9;
    const PageCase cases[] = {
        {"Board", ScreenKind::Board, {}},
        {"BoardWithMarker", ScreenKind::Board, marker},
        {"PlayAgain", ScreenKind::PlayAgain, {}},
        {"PlayAgainShaded", ScreenKind::PlayAgain, shaded},
        {"PlayAgainNoisy", ScreenKind::PlayAgain, noisy},
        {"ScoreWithMarker", ScreenKind::ScoreScreen, marker},
    };
    for (const PageCase& page : cases) {
        SCOPED_TRACE(page.name);
        TableView view;
        view.screen = page.screen;
        ShowPage(view, page.options);
        ASSERT_TRUE(Locate());
        // The anchor counts from the window's corner, not the desktop's: the marker pages expect
        // (70 + AnchorX, 150 + AnchorY), without the window's own (30, 20).
        EXPECT_EQ(screen->Anchor(), (Point{page.options.areaLeft + TableGeometry::AnchorX,
                                           page.options.areaTop + TableGeometry::AnchorY}));
        EXPECT_EQ(screen->CheckBlankOutMarker(), page.options.blankOutMarker);
        // Checked both ways: the button must be found on the play again pages and must not be seen
        // on the board or the score screen.
        EXPECT_EQ(PlayAgainButton::FindFace(screen->WindowCapture(), screen->Anchor()).has_value(),
                  page.screen == ScreenKind::PlayAgain);
    }
}

TEST_F(PageArtTest, PlayAgainScoreReadsInTheThirteenRowFont) {
    // One digit and then the same digit twice, so the second score also needs the glyphs told
    // apart.
    for (const std::int32_t score : {7, 77}) {
        TableView view;
        view.screen = ScreenKind::PlayAgain;
        view.score = score;
        ShowPage(view, {});
        ASSERT_TRUE(Locate());
        EXPECT_EQ(BoardReader().ReadPlayAgainScore(screen->WindowCapture(), screen->Anchor()),
                  score);
    }
}

// What is painted on the piles; the expected reading is worked out from the same values.
struct PileCase {
    std::int32_t stars;
    bool greyed;
    std::int32_t stockLeft;
};

TEST(PileArt, StarPileStockAndWasteReadAsPainted) {
    // Every star count from 0 to 5 occurs, greyed and not, and the first case also has the stock
    // and the waste empty.
    const PileCase cases[] = {{0, false, 0}, {1, false, 5}, {2, true, 1},
                              {3, false, 2}, {4, true, 9},  {5, false, 3}};
    for (const PileCase& pile : cases) {
        SCOPED_TRACE(pile.stars);
        TableView view;
        view.starCount = pile.stars;
        view.starPileGreyed = pile.greyed;
        view.stockLeft = pile.stockLeft;
        view.waste = pile.stockLeft > 0 ? test::MakeCard(TopCard, false, false, 0, 0)
                                        : test::MakeCard(NoCard, false, true, 0, 0);
        // Painted with the full jitter and a fixed seed, so a failure comes back on the next run.
        const Json reading =
            ReadCaptureToJson(test::ToImage(TablePainter::PaintGameArea(view, test::ArtJitter, 5)));
        ASSERT_EQ(reading["screen"], "board");
        const Json& position = reading["position"];
        EXPECT_EQ(position["starCount"], pile.stars);
        if (pile.stars > 0) {
            EXPECT_EQ(position["starPile"]["value"], StarCard);
            // The pile's place depends on how many stars it holds, so a miscount would also shift
            // the expected x.
            EXPECT_EQ(position["starPile"]["x"], TableGeometry::StarPileX(pile.stars));
            EXPECT_EQ(position["starPile"]["locked"], pile.greyed);
        } else {
            EXPECT_EQ(position["starPile"]["value"], NoCard);
        }
        // A stock with cards left reads as one face-down card, however many there are; only an
        // empty one reads as NoCard.
        EXPECT_EQ(position["stock"]["value"], pile.stockLeft > 0 ? FaceDown : NoCard);
        EXPECT_EQ(position["waste"]["value"], pile.stockLeft > 0 ? TopCard : NoCard);
    }
}

}  // namespace
}  // namespace tarnwick
