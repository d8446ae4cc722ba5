/*
 * Runs clicks and cursor moves against a simulated desktop and compares what they leave behind in
 * two places. The desktop's input log has each input with its tick, in screen coordinates and with
 * the button as sent; the page's events have positions relative to the window and the button as
 * the page sees it. Each test gets its own desktop, with one window whose corner is at (30, 40),
 * so the page point (10, 10) shows up in the log as (40, 50).
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "capture/GameScreen.h"
#include "platform/CurrentDesktop.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"

namespace tarnwick {
namespace {

class ClickTest : public ::testing::Test {
  protected:
    // std::get throws if a record holds another kind of input, so this suits only tests that send
    // nothing but mouse input.
    std::vector<MouseInput> MouseSent() const {
        std::vector<MouseInput> sent;
        for (const SimInputRecord& record : desktop.InputLog()) {
            sent.push_back(std::get<MouseInput>(record.input));
        }
        return sent;
    }

    // Members are built in this order and destroyed in reverse: `window` needs `desktop` and
    // `page`, and `installed` is made from the desktop and goes away before it.
    SimDesktop desktop{{1024, 768}};
    ScopedDesktop installed{desktop};
    std::shared_ptr<SimPictureContent> page = std::make_shared<SimPictureContent>();
    WindowId window = desktop.AddWindow({"Pogo", "MozillaWindowClass", {30, 40, 700, 600}}, page);
};

TEST_F(ClickTest, ClicksStayInsideTheRectangleWithoutItsRightAndBottomEdge) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(
            ClickRandomInRect(window, 100, 50, 212, 77, MouseButton::Left, false, false, 0, 0));
    }
    // Each click gives the page a press and a release, 300 x 2 = 600; the cursor move before them
    // isn't among its events.
    ASSERT_EQ(page->MouseEvents().size(), 600u);
    for (const MouseInput& event : page->MouseEvents()) {
        EXPECT_GE(event.position.x, 100);
        EXPECT_LE(event.position.x, 211);
        EXPECT_GE(event.position.y, 50);
        EXPECT_LE(event.position.y, 76);
        seen.insert({event.position.x, event.position.y});
    }
    EXPECT_GT(seen.size(), 100u);  // really spread over the rectangle
}

TEST_F(ClickTest, EmptyRectangleIsClickedAtItsCorner) {
    // Left equals right and top equals bottom, so with those edges left out no pixel remains, and
    // the corner itself is the target.
    ASSERT_TRUE(ClickRandomInRect(window, 10, 20, 10, 20, MouseButton::Left, false, false, 0, 0));
    ASSERT_FALSE(page->MouseEvents().empty());
    EXPECT_EQ(page->MouseEvents()[0].position, (Point{10, 20}));
}

TEST_F(ClickTest, ClosedWindowGetsNoInput) {
    desktop.RemoveWindow(window);
    EXPECT_FALSE(ClickRandomInRect(window, 0, 0, 10, 10, MouseButton::Left, true, false, 0, 0));
    // Not even the cursor move that starts a click may have been sent.
    EXPECT_TRUE(desktop.InputLog().empty());
}

TEST_F(ClickTest, TimingFollowsTheWaitsAndTheCursorComesBack) {
    desktop.SetCursorPosition({900, 700});
    desktop.SetTickCount(1000);
    // A rectangle of one pixel makes the target certain. With both flags on, six inputs follow:
    // move, press, release, press, release, move back.
    ASSERT_TRUE(ClickRandomInRect(window, 10, 10, 11, 11, MouseButton::Left, true, true, 50, 20));
    const std::vector<SimInputRecord> log = desktop.InputLog();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(std::get<MouseInput>(log[0].input).position, (Point{40, 50}));
    EXPECT_EQ(log[0].tick, 1000u);
    EXPECT_EQ(log[1].tick, 1020u);  // after waitBefore
    const std::uint32_t firstHold = log[2].tick - log[1].tick;
    EXPECT_GE(firstHold, 8u);
    EXPECT_LE(firstHold, 15u);
    EXPECT_EQ(log[3].tick, log[2].tick + 10);  // the pause of a double click
    EXPECT_EQ(std::get<MouseInput>(log[3].input).action, MouseAction::ButtonDown);
    EXPECT_EQ(log[5].tick, log[4].tick + 50);  // waitAfter, then the cursor goes back
    EXPECT_EQ(std::get<MouseInput>(log[5].input).position, (Point{900, 700}));
    EXPECT_EQ(desktop.CursorPosition(), (Point{900, 700}));
}

struct ButtonCase {
    MouseButton asked;
    bool swapped;
    MouseButton sent;
};

class ClickButtonTest : public ClickTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(ClickButtonTest, SwappedButtonsExchangeLeftAndRightButNotMiddle) {
    desktop.SetButtonsSwapped(GetParam().swapped);
    ASSERT_TRUE(ClickRandomInRect(window, 0, 0, 5, 5, GetParam().asked, false, false, 0, 0));
    const std::vector<MouseInput> sent = MouseSent();
    // Move, press, release: the move at index 0 comes first, so the button is checked from index 1
    // on.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[1].action, MouseAction::ButtonDown);
    EXPECT_EQ(sent[1].button, GetParam().sent);
    EXPECT_EQ(sent[2].action, MouseAction::ButtonUp);
    EXPECT_EQ(sent[2].button, GetParam().sent);
    // The page sees the button it was asked for, whatever the user's swap.
    EXPECT_EQ(page->MouseEvents()[0].button, GetParam().asked);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ClickButtonTest,
                         ::testing::Values(ButtonCase{MouseButton::Left, false, MouseButton::Left},
                                           ButtonCase{MouseButton::Left, true, MouseButton::Right},
                                           ButtonCase{MouseButton::Right, true, MouseButton::Left},
                                           ButtonCase{MouseButton::Middle, true,
                                                      MouseButton::Middle}));

TEST_F(ClickTest, MoveCursorToSendsOneAbsoluteMove) {
    // These are screen coordinates: no window corner is added.
    EXPECT_TRUE(MoveCursorTo(321, 123));
    const std::vector<MouseInput> sent = MouseSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, MouseAction::Move);
    EXPECT_EQ(desktop.CursorPosition(), (Point{321, 123}));
}

}  // namespace
}  // namespace tarnwick
