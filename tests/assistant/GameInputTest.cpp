/*
 * Drives GameInput against a simulated desktop and judges it by the input log that the desktop
 * keeps. Action order, button and position come from the logged mouse inputs, while settle, hold
 * and release times come from differences between the records' ticks. Tests that click repeatedly
 * clear the log before each click, because they find the press and release by their index from the
 * first record.
 */
#include "assistant/GameInput.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "platform/ForwardingDesktop.h"
#include "platform/sim/SimDesktop.h"

namespace tarnwick {
namespace {

class GameInputTest : public ::testing::Test {
  protected:
    std::vector<MouseInput> MouseSent() const {
        std::vector<MouseInput> sent;
        for (const SimInputRecord& record : desktop.InputLog()) {
            // std::get throws if a record holds anything but mouse input, so a stray input of
            // another kind fails the test instead of being skipped.
            sent.push_back(std::get<MouseInput>(record.input));
        }
        return sent;
    }

    SimDesktop desktop{{1024, 768}};
    // Keeps working on `desktop`, so it must be declared after it.
    GameInput input{desktop};
};

TEST_F(GameInputTest, RandomPointsStayInsideTheRectangleWithoutItsRightAndBottomEdge) {
    std::set<std::pair<int, int>> seen;
    for (int i = 0; i < 300; ++i) {
        // The rectangle spans 112 by 27 points, 3024 in all, so 300 draws should rarely repeat and
        // the bound of 100 distinct points leaves ample room for chance.
        const Point point = GameInput::RandomPointIn({100, 50, 212, 77});
        ASSERT_GE(point.x, 100);
        ASSERT_LE(point.x, 211);
        ASSERT_GE(point.y, 50);
        ASSERT_LE(point.y, 76);
        seen.insert({point.x, point.y});
    }
    EXPECT_GT(seen.size(), 100u);  // really spread over the rectangle
    EXPECT_EQ(GameInput::RandomPointIn({10, 20, 10, 20}), (Point{10, 20}));  // empty: corner
}

TEST_F(GameInputTest, ClickFollowsItsTimingAndPutsTheCursorBack) {
    struct Case {
        const char* name;
        ClickTiming timing;
        std::vector<MouseAction> actions;
    };
    using enum MouseAction;
    const Case cases[] = {
        {"plain", {.settleMs = 4, .releaseMs = 4}, {Move, ButtonDown, ButtonUp, Move}},
        {"position with every step",
         {.settleMs = 10, .holdMs = 6, .releaseMs = 2, .repeatPosition = true},
         {Move, Move, ButtonDown, Move, ButtonUp, Move}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.ClearInputLog();
        desktop.SetCursorPosition({900, 700});
        desktop.SetTickCount(1000);
        input.Click({40, 50}, c.timing);
        const std::vector<SimInputRecord> log = desktop.InputLog();
        const std::vector<MouseInput> sent = MouseSent();
        std::vector<MouseAction> actions;
        for (std::size_t i = 0; i < sent.size(); ++i) {
            actions.push_back(sent[i].action);
            if (sent[i].action == Move) {
                // Every move goes to the point, but the last, which goes back.
                EXPECT_EQ(sent[i].position,
                          (i + 1 < sent.size() ? Point{40, 50} : Point{900, 700}));
            }
        }
        EXPECT_EQ(actions, c.actions);
        ASSERT_EQ(log.size(), c.actions.size());
        // Index of the ButtonDown record: a repeated position puts a second Move before it. In
        // that case the press is at 2 and the release at 4, with ticks 10 and 16 after the first
        // Move and the final Move at 18; in the plain case they are at 1 and 2.
        const std::size_t down = c.timing.repeatPosition ? 2 : 1;
        EXPECT_EQ(log[down].tick - log[0].tick, c.timing.settleMs);
        EXPECT_EQ(log[down + (c.timing.repeatPosition ? 2 : 1)].tick - log[down].tick,
                  c.timing.holdMs);
        EXPECT_EQ(log.back().tick - log[log.size() - 2].tick, c.timing.releaseMs);
        EXPECT_EQ(desktop.CursorPosition(), (Point{900, 700}));
    }
}

TEST_F(GameInputTest, HoldVariesWithinItsSpread) {
    std::set<std::uint32_t> holds;
    for (int i = 0; i < 200; ++i) {
        desktop.ClearInputLog();
        input.Click({5, 5}, {.holdMs = 8, .holdSpreadMs = 8});
        const std::vector<SimInputRecord> log = desktop.InputLog();
        ASSERT_EQ(log.size(), 4u);
        // Without repeated positions the log is Move, ButtonDown, ButtonUp, Move, so records 1 and
        // 2 bound the hold.
        const std::uint32_t hold = log[2].tick - log[1].tick;
        ASSERT_GE(hold, 8u);
        ASSERT_LE(hold, 15u);
        holds.insert(hold);
    }
    // A spread of 8 adds 0 to 7 ms, giving the eight holds 8 to 15; with 200 even draws, missing
    // one of them is practically impossible.
    EXPECT_EQ(holds.size(), 8u);
}

TEST_F(GameInputTest, SwappedButtonsClickWithTheRightButton) {
    for (const bool swapped : {false, true}) {
        desktop.ClearInputLog();
        desktop.SetButtonsSwapped(swapped);
        input.Click({5, 5}, {});
        const std::vector<MouseInput> sent = MouseSent();
        ASSERT_EQ(sent.size(), 4u);
        const MouseButton primary = swapped ? MouseButton::Right : MouseButton::Left;
        EXPECT_EQ(sent[1].button, primary);
        EXPECT_EQ(sent[2].button, primary);
    }
}

// The user presses while the cursor settles on the card: the assistant's press would merge
// with theirs and its release would end their hold, so it leaves the button alone.
TEST_F(GameInputTest, APressTheUserBeganWhileTheCursorTravelledIsLeftAlone) {
    // Starts the user's hold inside the settle sleep, after the click has already moved the
    // cursor, so a check made only at the start of the click would not see it.
    struct UserPressesDuringTheSettle : ForwardingDesktop {
        explicit UserPressesDuringTheSettle(SimDesktop& sim) : ForwardingDesktop(sim), sim(sim) {}
        void Sleep(std::uint32_t milliseconds) override {
            sim.HoldButton(MouseButton::Left, true);
            ForwardingDesktop::Sleep(milliseconds);
        }
        SimDesktop& sim;
    } pressing{desktop};
    // The fixture's `input` talks to `desktop` directly and would bypass the Sleep override, so
    // this test needs its own.
    GameInput clicking{pressing};
    desktop.SetCursorPosition({900, 700});

    EXPECT_FALSE(clicking.Click({40, 50}, {.settleMs = 10, .holdMs = 6, .repeatPosition = true}));
    using enum MouseAction;
    std::vector<MouseAction> actions;
    for (const MouseInput& sent : MouseSent()) {
        actions.push_back(sent.action);
    }
    // Two moves to the point and one back, with no ButtonDown or ButtonUp among them: the click is
    // abandoned but the cursor still returns.
    EXPECT_EQ(actions, (std::vector<MouseAction>{Move, Move, Move}));
    EXPECT_TRUE(desktop.IsPrimaryButtonHeld());
    EXPECT_EQ(desktop.CursorPosition(), (Point{900, 700}));
    EXPECT_EQ(clicking.ButtonChanges(), 0u);
}

}  // namespace
}  // namespace tarnwick
