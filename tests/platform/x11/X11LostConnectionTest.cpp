/*
 * Checks how X11Desktop behaves when its X server stops while the connection is open, and when
 * there is no display to open at all. The first test shows a working desktop, stops the server and
 * then goes through the calls, which must return empty or false results rather than hang or end
 * the process. In both cases the reason has to be available as text.
 */
#include <gtest/gtest.h>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "tests/platform/x11/XcbTestClient.h"
#include "tests/support/SkipUnlessCi.h"

namespace tarnwick::test {
namespace {

TEST(X11LostConnectionTest, ADisplayThatGoesAwayGivesEmptyResultsAndAReason) {
    Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("640x480x24");
    if (!started) {
        TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
    }
    const std::unique_ptr<XvfbServer> server = std::move(started).Value();
    Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
    ASSERT_TRUE(opened) << opened.ErrorText();
    const std::unique_ptr<X11Desktop> desktop = std::move(opened).Value();
    // The client lives just as long as the lambda, so the desktop's connection is the one under
    // test when the server stops. What remains is an id to pass to the calls below.
    const WindowId window = [&] {
        XcbTestClient client(server->Display());
        return client.CreateWindow({{0, 0, 100, 100}});
    }();
    PixelBuffer captured;
    // A successful capture and an empty failure text come first, so the failures further down can
    // be put down to the stop.
    ASSERT_TRUE(desktop->CaptureScreen({0, 0, 10, 10}, captured));
    EXPECT_TRUE(desktop->Failure().empty());

    server->Stop();

    EXPECT_TRUE(desktop->ListTopLevelWindows().empty());
    EXPECT_FALSE(desktop->QueryWindow(window).has_value());
    EXPECT_FALSE(desktop->IsWindow(window));
    EXPECT_FALSE(desktop->CaptureScreen({0, 0, 10, 10}, captured));
    EXPECT_FALSE(desktop->SendMouse({MouseAction::Move, MouseButton::Left, {5, 5}}));
    EXPECT_FALSE(desktop->SendKey({keys::Control, true}));
    EXPECT_FALSE(desktop->IsPrimaryButtonHeld());
    EXPECT_EQ(desktop->ForegroundWindow(), NoWindow);
    // This call returns nothing to check; it has to come back, and the reason must still be
    // readable afterwards.
    desktop->BringToFront(window);
    EXPECT_EQ(desktop->Failure(), "the connection to the X display was lost");
}

TEST(X11LostConnectionTest, ADisplayThatCannotBeOpenedSaysWhich) {
    const Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({":4093", true});
    ASSERT_FALSE(opened);
    // Just the part naming the display is compared, so the message may say more around it.
    EXPECT_NE(opened.ErrorText().find("cannot open the X display ':4093'"), std::string::npos)
        << opened.ErrorText();
}

}  // namespace
}  // namespace tarnwick::test
