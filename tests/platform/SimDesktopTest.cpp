/*
 * Exercises the simulated desktop through its public calls: a test places windows with or without
 * page content, drives the desktop with input, captures or clock steps, and reads back pixels,
 * window lists, the input log or the events the content received. Page content is held by shared
 * pointer, so a test can keep its own handle and change or inspect the page after handing it over.
 * Time is a counter that moves when told to, which makes the expected ticks exact. The last test
 * uses one desktop from two threads at once.
 */
#include "platform/sim/SimDesktop.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/sim/SimPictureContent.h"
#include "tests/support/Pictures.h"

namespace tarnwick {
namespace {

// Colours are 0x00BBGGRR, with red in the lowest byte. The background differs from black in all
// three channels, so it cannot be mistaken for the black of off-screen pixels.
constexpr std::uint32_t Red = 0x000000FF;
constexpr std::uint32_t Blue = 0x00FF0000;
constexpr std::uint32_t Background = 0x00123456;

std::shared_ptr<SimPictureContent> Plain(std::uint32_t colour) {
    return std::make_shared<SimPictureContent>(colour);
}

TEST(SimDesktopCapture, ComposesShownWindowsInStackingOrderOverTheBackground) {
    SimDesktop desktop({200, 100});
    desktop.SetBackground(Background);
    // Windows added later lie above earlier ones. These two share x 40 to 59, so the probe at x =
    // 50 tells which of them was drawn last.
    desktop.AddWindow({"low", "c", {0, 0, 60, 60}}, Plain(Red));
    desktop.AddWindow({"high", "c", {40, 0, 100, 60}}, Plain(Blue));
    const WindowId hidden = desktop.AddWindow({"hidden", "c", {0, 70, 50, 100}}, Plain(Red));
    const WindowId minimised = desktop.AddWindow({"min", "c", {150, 0, 200, 100}}, Plain(Red));
    // Both windows would cover one of the background probes below, (10, 80) and (160, 10), if
    // hiding or minimising did not keep them out of the picture.
    desktop.SetVisible(hidden, false);
    desktop.SetMinimised(minimised, true);

    PixelBuffer shot;
    ASSERT_TRUE(desktop.CaptureScreen({0, 0, 200, 100}, shot));
    ASSERT_EQ(shot.width, 200);
    ASSERT_EQ(shot.height, 100);
    EXPECT_EQ(GetPixel(shot, 10, 10), Red);
    EXPECT_EQ(GetPixel(shot, 50, 10), Blue);  // the overlap shows the upper window
    EXPECT_EQ(GetPixel(shot, 10, 80), Background);
    EXPECT_EQ(GetPixel(shot, 160, 10), Background);
}

TEST(SimDesktopCapture, PartsOffTheScreenAreBlackAndEmptyRectanglesFail) {
    SimDesktop desktop({100, 100});
    desktop.SetBackground(Background);
    PixelBuffer shot;
    // The screen ends at 100, so just the first 10 columns and 10 rows of this 20 x 30 capture lie
    // on it. Pixel (10, 0) is screen x = 100, the first column outside.
    ASSERT_TRUE(desktop.CaptureScreen({90, 90, 110, 120}, shot));
    EXPECT_EQ(GetPixel(shot, 0, 0), Background);
    EXPECT_EQ(GetPixel(shot, 10, 0), 0u);
    EXPECT_EQ(GetPixel(shot, 0, 10), 0u);

    PixelBuffer untouched = SolidPicture(1, 1, Red);
    // Left equals right, so the rectangle has no width. The call must report failure and leave the
    // caller's buffer with its old content.
    EXPECT_FALSE(desktop.CaptureScreen({10, 10, 10, 20}, untouched));
    EXPECT_EQ(GetPixel(untouched, 0, 0), Red);
}

TEST(SimDesktopCapture, CaptureFollowsAMovedWindowAndAScrolledPage) {
    SimDesktop desktop({300, 300});
    auto page = Plain(Background);
    page->AddPicture(SolidPicture(2, 2, Red), {10, 10});
    const WindowId window = desktop.AddWindow({"w", "c", {0, 0, 100, 100}}, page);
    // The picture starts at (10, 10) on the page. The move adds (50, 60) and the scroll adds (5,
    // 0), so its corner ends at 50 + 10 + 5 = 65 across and 60 + 10 = 70 down. Without the scroll
    // it would be at x = 60, which the last check rules out.
    desktop.SetWindowRect(window, {50, 60, 150, 160});
    page->Scroll({5, 0});
    PixelBuffer shot;
    ASSERT_TRUE(desktop.CaptureScreen({0, 0, 300, 300}, shot));
    EXPECT_EQ(GetPixel(shot, 65, 70), Red);
    EXPECT_NE(GetPixel(shot, 60, 70), Red);
}

TEST(SimDesktopWindows, WindowFromPointFindsTheDeepestShownWindow) {
    SimDesktop desktop({300, 300});
    const WindowId back = desktop.AddWindow({"back", "c", {0, 0, 200, 200}});
    const WindowId front = desktop.AddWindow({"front", "c", {100, 100, 300, 300}});
    // Child rectangles are relative to the parent: this one covers 110 to 149 on the screen in
    // both directions, and the grandchild, placed at the child's own corner, covers 110 to 114.
    const WindowId child = desktop.AddChildWindow(front, {"child", "c", {10, 10, 50, 50}});
    const WindowId grandchild = desktop.AddChildWindow(child, {"grand", "c", {0, 0, 5, 5}});

    EXPECT_EQ(desktop.WindowFromPoint({50, 50}), back);
    // Right and bottom edges are exclusive, so (150, 150) is just past the child and belongs to
    // the front window. The back window covers the point too, but lies lower.
    EXPECT_EQ(desktop.WindowFromPoint({150, 150}), front);
    EXPECT_EQ(desktop.WindowFromPoint({120, 120}), child);
    EXPECT_EQ(desktop.WindowFromPoint({112, 112}), grandchild);
    // A point outside the windows gives the desktop window, not NoWindow.
    EXPECT_EQ(desktop.WindowFromPoint({250, 50}), desktop.DesktopWindow());

    // Minimising takes the window out of the search, so the same point now falls through to the
    // window behind.
    desktop.SetMinimised(front, true);
    EXPECT_EQ(desktop.WindowFromPoint({150, 150}), back);
}

TEST(SimDesktopWindows, ListsTopFirstAndChildrenDepthFirst) {
    SimDesktop desktop;
    const WindowId first = desktop.AddWindow({"first", "c", {0, 0, 10, 10}});
    const WindowId second = desktop.AddWindow({"second", "c", {0, 0, 10, 10}});
    const WindowId a = desktop.AddChildWindow(first, {"a", "c", {1, 2, 3, 4}});
    const WindowId b = desktop.AddChildWindow(first, {"b", "c", {}});
    const WindowId a1 = desktop.AddChildWindow(a, {"a1", "c", {}});

    const auto top = desktop.ListTopLevelWindows();
    ASSERT_EQ(top.size(), 2u);
    EXPECT_EQ(top[0].id, second);
    EXPECT_EQ(top[1].id, first);

    desktop.BringToFront(first);
    EXPECT_EQ(desktop.ListTopLevelWindows()[0].id, first);
    EXPECT_EQ(desktop.ForegroundWindow(), first);

    // A child is followed by its own descendants before its next sibling: a, then a1 inside it,
    // then b. Siblings come in the order they were added, while top-level windows come newest
    // first.
    const auto children = desktop.ListChildWindows(first);
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0].id, a);
    EXPECT_EQ(children[1].id, a1);
    EXPECT_EQ(children[2].id, b);
    EXPECT_EQ(children[0].parent, first);

    // Removing a window takes its whole subtree along, here a1 two levels down, and clears the
    // foreground if it was that window. The desktop window remains.
    desktop.RemoveWindow(first);
    EXPECT_FALSE(desktop.IsWindow(first));
    EXPECT_FALSE(desktop.IsWindow(a1));
    EXPECT_FALSE(desktop.QueryWindow(a).has_value());
    EXPECT_EQ(desktop.ForegroundWindow(), NoWindow);
    EXPECT_TRUE(desktop.IsWindow(desktop.DesktopWindow()));
}

TEST(SimDesktopInput, ButtonsGoToTheWindowUnderTheCursorAndKeysToTheForeground) {
    SimDesktop desktop({400, 400});
    auto under = Plain(Red);
    auto focused = Plain(Blue);
    const WindowId underId = desktop.AddWindow({"under", "c", {100, 100, 200, 200}}, under);
    const WindowId focusedId = desktop.AddWindow({"focused", "c", {300, 300, 400, 400}}, focused);
    // The foreground window is deliberately not the one under the cursor, so a key sent to the
    // wrong target would show up. The clicks below must not move the foreground either, as the key
    // comes after them.
    desktop.BringToFront(focusedId);
    desktop.SetTickCount(500);

    desktop.SendMouse({MouseAction::Move, MouseButton::Left, {130, 140}});
    // Button inputs carry no position of their own here; they land where the preceding move left
    // the cursor.
    desktop.SendMouse({MouseAction::ButtonDown, MouseButton::Left, {}});
    desktop.SendMouse({MouseAction::ButtonUp, MouseButton::Left, {}});
    desktop.SendKey({keys::Control, true});

    EXPECT_EQ(desktop.CursorPosition(), (Point{130, 140}));
    // The move reaches the log but not the window, hence two events for three mouse inputs.
    // Positions arrive relative to the window: (130, 140) less its corner (100, 100) is (30, 40).
    ASSERT_EQ(under->MouseEvents().size(), 2u);
    EXPECT_EQ(under->MouseEvents()[0].action, MouseAction::ButtonDown);
    EXPECT_EQ(under->MouseEvents()[0].position, (Point{30, 40}));
    EXPECT_TRUE(under->KeyEvents().empty());
    ASSERT_EQ(focused->KeyEvents().size(), 1u);
    EXPECT_EQ(focused->KeyEvents()[0].key, keys::Control);

    const auto log = desktop.InputLog();
    ASSERT_EQ(log.size(), 4u);
    // A move has no target window, so its record holds NoWindow.
    EXPECT_EQ(log[0].target, NoWindow);
    EXPECT_EQ(log[1].target, underId);
    EXPECT_EQ(log[3].target, focusedId);
    EXPECT_EQ(log[3].tick, 500u);
}

TEST(SimDesktopInput, SwappedButtonsReachTheWindowAsTheLogicalButton) {
    SimDesktop desktop({400, 400});
    auto page = Plain(Red);
    // The window fills the screen, so the press reaches it wherever the cursor starts.
    desktop.AddWindow({"w", "c", {0, 0, 400, 400}}, page);
    desktop.SetButtonsSwapped(true);

    // Input names the physical button. With the buttons swapped the right one is primary, and the
    // page must see it as Left.
    desktop.SendMouse({MouseAction::ButtonDown, MouseButton::Right, {}});
    EXPECT_TRUE(desktop.IsPrimaryButtonHeld());
    desktop.SendMouse({MouseAction::ButtonUp, MouseButton::Right, {}});
    EXPECT_FALSE(desktop.IsPrimaryButtonHeld());

    ASSERT_EQ(page->MouseEvents().size(), 2u);
    EXPECT_EQ(page->MouseEvents()[0].button, MouseButton::Left);

    desktop.HoldButton(MouseButton::Left, true);  // the secondary button when swapped
    EXPECT_FALSE(desktop.IsPrimaryButtonHeld());
    // The left button is still held from the step above; holding the right one as well is what
    // makes the primary button count as held.
    desktop.HoldButton(MouseButton::Right, true);
    EXPECT_TRUE(desktop.IsPrimaryButtonHeld());
}

TEST(SimDesktopInput, TheLogKeepsTheLatestInputsWhileThePressCountsCoverAll) {
    SimDesktop desktop({400, 400});
    const WindowId game = desktop.AddWindow({"game", "c", {0, 0, 200, 400}});
    const WindowId other = desktop.AddWindow({"other", "c", {200, 0, 300, 400}});
    // Presses on the game, on the other window and on the bare desktop, round after round,
    // far more than the log keeps.
    const Point places[] = {{10, 10}, {250, 10}, {350, 10}};
    const WindowId reached[] = {game, other, NoWindow};
    std::int64_t pressed[] = {0, 0, 0};
    // Three inputs a round over twice the capacity in rounds make six times what the log can hold,
    // so the oldest records are certain to have been dropped.
    constexpr std::uint32_t Rounds = 2 * SimDesktop::InputLogCapacity;
    for (std::uint32_t round = 0; round < Rounds; ++round) {
        desktop.SetTickCount(round);
        desktop.SendMouse({MouseAction::Move, MouseButton::Left, places[round % 3]});
        desktop.SendMouse({MouseAction::ButtonDown, MouseButton::Left, {}});
        desktop.SendMouse({MouseAction::ButtonUp, MouseButton::Left, {}});
        ++pressed[round % 3];
    }

    const std::vector<SimInputRecord> log = desktop.InputLog();
    ASSERT_EQ(log.size(), SimDesktop::InputLogCapacity);
    EXPECT_EQ(log.back().tick, Rounds - 1);
    EXPECT_EQ(std::get<MouseInput>(log.back().input).action, MouseAction::ButtonUp);
    // The log ends on a complete round, so counting back gives Capacity / 3 whole rounds plus the
    // tail of one more, whose tick is expected here. The formula needs a capacity that is not a
    // multiple of three; with one that is, the oldest round would be complete and its tick one
    // higher.
    EXPECT_EQ(log.front().tick, Rounds - SimDesktop::InputLogCapacity / 3 - 1);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // One press is counted per round, so the presses outside a target are the rounds less its
        // own. Presses on the bare desktop are counted under NoWindow. The totals must include
        // rounds the log has already dropped.
        EXPECT_EQ(desktop.ButtonPressesOutside(reached[i]), Rounds - pressed[i]);
    }

    // Clearing resets the press counts along with the records.
    desktop.ClearInputLog();
    EXPECT_TRUE(desktop.InputLog().empty());
    EXPECT_EQ(desktop.ButtonPressesOutside(game), 0);
}

TEST(SimDesktopClock, SleepAdvancesVirtualTimeAndTheCounterWraps) {
    SimDesktop desktop;
    // The counter is 32 bits wide: 0xFFFFFF00 + 0x200 is 0x100000100, of which 0x100 remains.
    desktop.SetTickCount(0xFFFFFF00u);
    desktop.Sleep(0x200);
    EXPECT_EQ(desktop.TickCount(), 0x100u);
    desktop.AdvanceTime(3000);
    EXPECT_EQ(desktop.TickCount(), 0x100u + 3000u);
}

TEST(SimDesktopThreads, AWorkerMayCaptureAndClickWhileTheTestChangesWindows) {
    SimDesktop desktop({300, 300});
    const WindowId window = desktop.AddWindow({"w", "c", {0, 0, 100, 100}}, Plain(Red));
    // The worker's results are not checked inside the loop, because the window moves under it and
    // a click may hit or miss. What counts is that the calls can overlap; the buffer belongs to
    // the worker alone.
    std::thread worker([&desktop] {
        PixelBuffer shot;
        for (int i = 0; i < 200; ++i) {
            desktop.CaptureScreen({0, 0, 300, 300}, shot);
            desktop.SendMouse({MouseAction::ButtonDown, MouseButton::Left, {}});
            desktop.Sleep(10);
        }
    });
    for (int i = 0; i < 200; ++i) {
        desktop.SetWindowRect(window, {i, i, i + 100, i + 100});
        desktop.AddChildWindow(window, {"child", "c", {}});
    }
    // The totals can be read once the worker has ended. It alone advances time, 200 sleeps of 10
    // making 2000 ticks, and the 200 children added meanwhile must all be there.
    worker.join();
    EXPECT_EQ(desktop.TickCount(), 2000u);
    EXPECT_EQ(desktop.ListChildWindows(window).size(), 200u);
}

}  // namespace
}  // namespace tarnwick
