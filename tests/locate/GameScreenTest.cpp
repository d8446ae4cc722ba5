/*
 * Runs GameScreen against a simulated desktop whose windows show drawn pages, and checks which
 * window it picks, where it finds the anchor and when it sends the zoom reset keys. Each test adds
 * windows, then calls LocateGameArea repeatedly, since one call may not be enough to find the
 * marker, and reads the state left behind. Time, foreground and mouse buttons change only when a
 * test changes them on the desktop. Keys leave through the fixture's key path, which a test can
 * close, and are read back from the desktop's input log.
 */
#include "locate/GameScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "image/ImageSearch.h"
#include "locate/PlayAgainButton.h"
#include "locate/WindowFinder.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"
#include "tests/image/TestImages.h"
#include "tests/locate/LocatorTemplates.h"

namespace tarnwick {
namespace {

constexpr Rect BrowserRect = {100, 50, 740, 530};  // 640 x 480
constexpr const char* ChromeClass = "Chrome_WidgetWin_1";

class GameScreenTest : public ::testing::Test {
  protected:
    // The templates are written and the override folder is set before a test can start a search,
    // so the locator looks for the same patterns that the pages draw.
    GameScreenTest() {
        test::WriteLocatorTemplates(folder.Path());
        SetBitmapOverrideFolder(folder.Path());
        // The result tells the locator whether its keys went out. When closed, the path sends none
        // of them and returns false.
        screen.SetKeyPath([this](const std::vector<KeyInput>& keys) {
            if (!inputOpen) {
                return false;
            }
            for (const KeyInput& key : keys) {
                desktop.SendKey(key);
            }
            return true;
        });
    }
    // Clears the override while the folder still exists: this body runs before the members are
    // destroyed, and `folder` deletes its files then.
    ~GameScreenTest() override { SetBitmapOverrideFolder({}); }

    // A browser window on a white page, on top of the others.
    WindowId AddBrowser(std::shared_ptr<SimPictureContent> page, Rect rect = BrowserRect,
                        const char* className = ChromeClass) {
        return desktop.AddWindow({"Pogo Games", className, rect}, std::move(page));
    }

    // The marker is 11 x 11 and the anchor is its centre, so a marker at (100, 100) gives the
    // anchor (105, 105) in window coordinates.
    std::shared_ptr<SimPictureContent> PageWithMarker(Point topLeft) {
        auto page = std::make_shared<SimPictureContent>();
        page->AddPicture(test::AnchorMarkerPicture(), topLeft);
        return page;
    }

    // Calls LocateGameArea until it succeeds; the number of calls, or 0 after `limit`.
    int CallsUntilLocated(int limit) {
        for (int call = 1; call <= limit; ++call) {
            if (screen.LocateGameArea()) {
                return call;
            }
        }
        return 0;
    }

    // The log is never emptied here, so counts add up over a test: two resets make 8 keys.
    std::vector<KeyInput> KeysSent() const {
        std::vector<KeyInput> keys;
        for (const SimInputRecord& record : desktop.InputLog()) {
            if (const KeyInput* key = std::get_if<KeyInput>(&record.input)) {
                keys.push_back(*key);
            }
        }
        return keys;
    }

    // Declared before `screen`, which is built on it and must be destroyed first.
    SimDesktop desktop{{1280, 1024}};
    test::TempFolder folder;
    GameScreen screen{desktop};
    // Whether the input path takes the locator's keys, as a run that was not stopped does.
    bool inputOpen = true;
};

TEST_F(GameScreenTest, OwnWindowIsNeverChosenEvenOnTop) {
    const WindowId browser = AddBrowser(std::make_shared<SimPictureContent>());
    // Added last, so it lies above the browser and would win if only the stacking order counted.
    screen.SetOwnWindow(desktop.AddWindow({"Tarnwick", "Qt6QWindowIcon", {0, 0, 600, 500}}));
    EXPECT_TRUE(screen.SelectGameWindow());
    EXPECT_EQ(screen.Window(), browser);

    desktop.RemoveWindow(browser);
    EXPECT_FALSE(screen.SelectGameWindow());
    EXPECT_EQ(screen.Window(), NoWindow);
}

TEST_F(GameScreenTest, HigherBrowserIsProposedUntilTheGameIsLocated) {
    const WindowId lower = AddBrowser(PageWithMarker({100, 100}));
    const WindowId upper = AddBrowser(std::make_shared<SimPictureContent>(), {0, 0, 600, 500});
    // Eight calls are more than the six that find a marker from any starting region, so the search
    // has had its full turn on the upper window without moving to the lower one.
    for (int call = 0; call < 8; ++call) {
        EXPECT_FALSE(screen.LocateGameArea());
        EXPECT_EQ(screen.Window(), upper);
    }
    EXPECT_NE(screen.Window(), lower);
}

TEST_F(GameScreenTest, LockedWindowIsKeptThenDroppedWhenMinimised) {
    // The two windows do not overlap, so raising this one later leaves the game's marker in view.
    const WindowId other = AddBrowser(std::make_shared<SimPictureContent>(), {0, 0, 600, 500});
    const WindowId game = AddBrowser(PageWithMarker({100, 100}), {700, 0, 1340, 480});
    ASSERT_GT(CallsUntilLocated(6), 0);
    EXPECT_EQ(screen.LockedWindow(), NoWindow);  // taken as the top candidate, not yet confirmed
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.LockedWindow(), game);

    desktop.BringToFront(other);  // the lock holds even when another window is on top
    EXPECT_TRUE(screen.SelectGameWindow());
    EXPECT_EQ(screen.Window(), game);

    desktop.SetMinimised(game, true);
    EXPECT_FALSE(screen.LocateGameArea());  // the stale lock is cleared
    EXPECT_EQ(screen.LockedWindow(), NoWindow);
    EXPECT_EQ(screen.Anchor(), (Point{}));
    EXPECT_TRUE(screen.SelectGameWindow());  // then the search starts afresh
    EXPECT_EQ(screen.Window(), other);
}

TEST_F(GameScreenTest, KnownGameCoveredAtItsAnchorIsNotTaken) {
    const WindowId game = AddBrowser(PageWithMarker({100, 100}));
    ASSERT_GT(CallsUntilLocated(6), 0);
    const Point anchorOnScreen = WindowPointToScreen(desktop, game, screen.Anchor());
    // The anchor is 5 pixels inside the marker, so the note's top-left corner meets the marker's
    // and the note hides all of it. Its class is no browser's, so no other candidate is left.
    desktop.AddWindow({"note",
                       "Notepad",
                       {anchorOnScreen.x - 5, anchorOnScreen.y - 5, anchorOnScreen.x + 50,
                        anchorOnScreen.y + 50}});
    EXPECT_FALSE(screen.SelectGameWindow());
    EXPECT_EQ(screen.Window(), NoWindow);
    EXPECT_EQ(screen.LockedWindow(), NoWindow);
}

TEST_F(GameScreenTest, CaptureRectangleAndClickPointsHangOffTheAnchor) {
    // The page has no marker and x = 700 lies outside the 640-pixel window: the anchor is taken as
    // given, without a search. The capture starts 585 left of the anchor and 42 above it, so 700 -
    // 585 = 115 and 150 - 42 = 108, which puts it at (215, 158) on the screen.
    screen.AssumeLocated(AddBrowser(std::make_shared<SimPictureContent>()), {700, 150});
    EXPECT_EQ(screen.CaptureRect(),
              (Rect{BrowserRect.left + 115, BrowserRect.top + 108, BrowserRect.left + 115 + 570,
                    BrowserRect.top + 108 + 380}));
    // A click point hits the capture pixel 8 to the left and 6 above the same numbers.
    const Point click = screen.ClickPointToScreen({418, 344});
    const Rect capture = screen.CaptureRect();
    // With the capture at (215, 158) the click lands on (625, 496).
    EXPECT_EQ(click, (Point{capture.left + 418 - 8, capture.top + 344 - 6}));
}

TEST_F(GameScreenTest, HeldMouseButtonStopsLocating) {
    AddBrowser(PageWithMarker({100, 100}));
    ASSERT_GT(CallsUntilLocated(6), 0);
    // The marker is still in view, so only the held button can make the next call fail; it also
    // clears the anchor found before.
    desktop.HoldButton(MouseButton::Left, true);
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_EQ(screen.Anchor(), (Point{}));
    EXPECT_FALSE(screen.AnchorLocked());
}

// Marker top-left corners in a 640 x 480 window: one per quarter, across each middle line,
// and at the window's far corner.
class AnchorPlacementTest : public GameScreenTest, public ::testing::WithParamInterface<Point> {};

TEST_P(AnchorPlacementTest, FoundWithinSixCallsFromAnyRegionInTurn) {
    const Point topLeft = GetParam();
    AddBrowser(PageWithMarker(topLeft));
    // Page and window stay the same for all seven starts, so only the starting region differs.
    for (std::int32_t start = 0; start <= 6; ++start) {
        screen.RestartSearch(start);
        const int calls = CallsUntilLocated(6);
        EXPECT_GT(calls, 0) << "starting after region " << start;
        EXPECT_EQ(screen.Anchor(), (Point{topLeft.x + 5, topLeft.y + 5}));
        EXPECT_TRUE(screen.AnchorLocked());
    }
}

// In numbers: the marker at x = 315 covers 315 to 325 and crosses the middle at 320, the one at y
// = 235 crosses 240, and (629, 469) ends exactly at 640 x 480.
INSTANTIATE_TEST_SUITE_P(Placements, AnchorPlacementTest,
                         ::testing::Values(Point{40, 30}, Point{500, 60}, Point{90, 400},
                                           Point{600, 420}, Point{315, 200}, Point{100, 235},
                                           Point{629, 469}));

TEST_F(GameScreenTest, LockedSearchFollowsAMovedWindowAndAShortScroll) {
    auto page = PageWithMarker({400, 300});
    const WindowId game = AddBrowser(page);
    ASSERT_GT(CallsUntilLocated(6), 0);
    const Point anchor = screen.Anchor();

    // The size stays 640 x 480 and anchors are relative to the window, so the lock holds and the
    // anchor keeps its value. Region 7 stands for the locked search.
    desktop.SetWindowRect(game, {300, 200, 940, 680});
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.SearchedRegion(), 7);
    EXPECT_EQ(screen.Anchor(), anchor);

    page->Scroll({0, -20});
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_EQ(screen.Anchor(), (Point{anchor.x, anchor.y - 20}));

    page->Scroll({30, 0});  // beyond the locked search: lost until the regions find it again
    EXPECT_FALSE(screen.LocateGameArea());
    EXPECT_FALSE(screen.AnchorLocked());
    EXPECT_GT(CallsUntilLocated(6), 0);
}

TEST_F(GameScreenTest, ResizeDropsTheLockAndSearchesTheRegionsAgain) {
    const WindowId game = AddBrowser(PageWithMarker({100, 100}));
    ASSERT_GT(CallsUntilLocated(6), 0);
    ASSERT_TRUE(screen.LocateGameArea());
    ASSERT_EQ(screen.SearchedRegion(), 7);

    // One pixel wider is enough to drop the lock. The same call then goes on to search the
    // regions, so it still succeeds.
    desktop.SetWindowRect(
        game, {BrowserRect.left, BrowserRect.top, BrowserRect.right + 1, BrowserRect.bottom});
    EXPECT_TRUE(screen.LocateGameArea());  // region 1 holds the marker
    EXPECT_EQ(screen.SearchedRegion(), 1);
}

TEST_F(GameScreenTest, PlayAgainButtonStandsInForTheAnchorWhenConfirmed) {
    struct Case {
        test::PlayAgainParts parts;
        bool located;
    };
    for (const Case& c :
         {Case{{true, true}, true}, Case{{false, true}, false}, Case{{true, false}, false}}) {
        // Each case starts the search afresh and removes its window at the end, so nothing found
        // in one case can carry over to the next.
        screen.RestartSearch(0);
        auto page = std::make_shared<SimPictureContent>();
        const Point edge = test::AddPlayAgainButton(*page, {120, 100}, c.parts);
        const WindowId game = AddBrowser(page);
        EXPECT_EQ(CallsUntilLocated(6) > 0, c.located)
            << "label " << c.parts.label << " rim " << c.parts.rim;
        EXPECT_EQ(screen.Anchor(), c.located ? edge : Point{});
        desktop.RemoveWindow(game);
    }
}

TEST_F(GameScreenTest, PlayAgainFaceIsFoundBesideTheAnchorInThePassCapture) {
    auto page = PageWithMarker({300, 200});
    AddBrowser(page);
    ASSERT_GT(CallsUntilLocated(6), 0);
    EXPECT_FALSE(PlayAgainButton::FindFace(screen.WindowCapture(), screen.Anchor()));

    // The anchor is (305, 205), so the edge picture goes to (265, 205) and its centre to (268,
    // 216). The face found later must then be (279, 210) to (391, 237).
    const Point edge = test::AddPlayAgainButton(*page, {screen.Anchor().x - 40, screen.Anchor().y});
    EXPECT_FALSE(PlayAgainButton::FindFace(screen.WindowCapture(), screen.Anchor()))
        << "searched in the last pass's capture, not the live screen";
    ASSERT_TRUE(screen.LocateGameArea());
    const std::optional<Rect> face =
        PlayAgainButton::FindFace(screen.WindowCapture(), screen.Anchor());
    ASSERT_TRUE(face);
    EXPECT_EQ(*face, (Rect{edge.x + 11, edge.y - 6, edge.x + 123, edge.y + 21}));
    // Looking for the button must not click it.
    EXPECT_TRUE(page->MouseEvents().empty());
}

TEST_F(GameScreenTest, BlankOutMarkerIsSeenOnlyBesideTheGameArea) {
    auto page = PageWithMarker({300, 100});
    AddBrowser(page);
    ASSERT_GT(CallsUntilLocated(6), 0);
    EXPECT_FALSE(screen.CheckBlankOutMarker());

    const Point anchor = screen.Anchor();
    page->AddPicture(test::BlankOutMarkerPicture(), {anchor.x - 78, anchor.y + 187});
    ASSERT_TRUE(screen.LocateGameArea());
    EXPECT_TRUE(screen.CheckBlankOutMarker());
}

// `edgeChild` adds a child window titled for Edge, and `reset` tells whether the keys are
// expected.
struct ZoomCase {
    const char* className;
    bool edgeChild;
    bool reset;
};

class ZoomResetTest : public GameScreenTest, public ::testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomResetTest, CtrlZeroGoesOnlyToABrowserInFrontForThreeSeconds) {
    const ZoomCase& c = GetParam();
    const WindowId game =
        AddBrowser(std::make_shared<SimPictureContent>(), BrowserRect, c.className);
    if (c.edgeChild) {
        desktop.AddChildWindow(game, {"Pogo - Microsoft Edge", "Windows.UI.Core", {}});
    }
    // This is 4096 ticks before the wrap, so advancing by 5000 leaves the counter at 904. A plain
    // comparison of start and end would go wrong there; an unsigned difference still gives 5000.
    desktop.SetTickCount(0xFFFFF000u);  // the wait must survive the counter's wrap
    screen.LocateGameArea();
    desktop.AdvanceTime(5000);
    screen.LocateGameArea();
    EXPECT_TRUE(KeysSent().empty()) << "not in the foreground yet";

    desktop.BringToFront(game);
    desktop.AdvanceTime(1);
    screen.LocateGameArea();
    // The second call must add nothing, as exactly one set of four keys is expected.
    screen.LocateGameArea();
    const std::vector<KeyInput> expected = {
        {keys::Control, true}, {keys::Digit0, true}, {keys::Digit0, false}, {keys::Control, false}};
    EXPECT_EQ(KeysSent(), c.reset ? expected : std::vector<KeyInput>{});
    // Holds for the refused classes too: their reset is given up, not left waiting.
    EXPECT_FALSE(screen.ZoomResetPending());
}

// ApplicationFrameWindow appears twice because the class alone does not decide: it gets the reset
// only with the Edge child inside.
INSTANTIATE_TEST_SUITE_P(
    Classes, ZoomResetTest,
    ::testing::Values(ZoomCase{"Chrome_WidgetWin_1", false, true},
                      ZoomCase{"MozillaWindowClass", false, true}, ZoomCase{"IEFrame", false, true},
                      ZoomCase{"Chromium", false, true}, ZoomCase{"Google-chrome", false, true},
                      ZoomCase{"firefox", false, true}, ZoomCase{"firefox-esr", false, true},
                      ZoomCase{"Firefox", false, true}, ZoomCase{"Microsoft-edge", false, true},
                      ZoomCase{"ApplicationFrameWindow", true, true},
                      ZoomCase{"ApplicationFrameWindow", false, false},
                      ZoomCase{"OperaWindowClass", false, false}));

TEST_F(GameScreenTest, ZoomResetWaitsThreeSecondsAfterTheWindowChanged) {
    const WindowId first = AddBrowser(std::make_shared<SimPictureContent>());
    desktop.BringToFront(first);
    screen.LocateGameArea();
    // The first call starts the wait. At 2999 nothing may go out, and one more tick makes exactly
    // 3000, which is enough.
    desktop.AdvanceTime(2999);
    screen.LocateGameArea();
    EXPECT_TRUE(KeysSent().empty());
    desktop.AdvanceTime(1);
    screen.LocateGameArea();
    EXPECT_EQ(KeysSent().size(), 4u);

    // Another game window starts the wait again, and gets its own reset.
    const WindowId second = AddBrowser(std::make_shared<SimPictureContent>(), {0, 0, 800, 600});
    desktop.BringToFront(second);
    screen.LocateGameArea();
    EXPECT_TRUE(screen.ZoomResetPending());
    desktop.AdvanceTime(3000);
    screen.LocateGameArea();
    EXPECT_EQ(KeysSent().size(), 8u);
    EXPECT_EQ(desktop.InputLog().back().target, second);
}

TEST_F(GameScreenTest, ZoomResetRefusedByTheInputPathIsTriedAgain) {
    const WindowId game = AddBrowser(std::make_shared<SimPictureContent>());
    desktop.BringToFront(game);
    screen.LocateGameArea();
    desktop.AdvanceTime(3000);
    inputOpen = false;  // the run was stopped: no key may go out
    screen.LocateGameArea();
    EXPECT_TRUE(KeysSent().empty());
    EXPECT_TRUE(screen.ZoomResetPending());

    inputOpen = true;
    // No time passes between the refused try and this one: a refusal keeps the reset pending and
    // does not start the wait again.
    screen.LocateGameArea();
    EXPECT_EQ(KeysSent().size(), 4u);
    EXPECT_FALSE(screen.ZoomResetPending());
}

}  // namespace
}  // namespace tarnwick
