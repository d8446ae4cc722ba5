#include <gtest/gtest.h>

#include "platform/x11/X11Desktop.h"
#include "platform/x11/XvfbServer.h"
#include "tests/platform/x11/XcbTestClient.h"

namespace tarnwick::test {
namespace {

TEST(X11LostConnectionTest, ADisplayThatGoesAwayGivesEmptyResultsAndAReason) {
    std::string error;
    const auto server = XvfbServer::Start("640x480x24", error);
    if (!server) {
        GTEST_SKIP() << "no private X server: " << error;
    }
    const auto desktop = X11Desktop::Open({server->Display(), true}, error);
    ASSERT_TRUE(desktop) << error;
    const WindowId window = [&] {
        XcbTestClient client(server->Display());
        return client.CreateWindow({{0, 0, 100, 100}});
    }();
    PixelBuffer captured;
    ASSERT_TRUE(desktop->CaptureScreen({0, 0, 10, 10}, captured));
    EXPECT_TRUE(desktop->Failure().empty());

    server->Stop();

    EXPECT_TRUE(desktop->ListTopLevelWindows().empty());
    EXPECT_FALSE(desktop->QueryWindow(window).has_value());
    EXPECT_FALSE(desktop->IsWindow(window));
    EXPECT_FALSE(desktop->CaptureScreen({0, 0, 10, 10}, captured));
    EXPECT_FALSE(desktop->SendMouse({MouseAction::Move, MouseButton::Left, {5, 5}}));
    EXPECT_FALSE(desktop->SendKey({keys::kControl, true}));
    EXPECT_FALSE(desktop->IsPrimaryButtonHeld());
    EXPECT_EQ(desktop->ForegroundWindow(), kNoWindow);
    desktop->BringToFront(window);
    EXPECT_EQ(desktop->Failure(), "the connection to the X display was lost");
}

TEST(X11LostConnectionTest, ADisplayThatCannotBeOpenedSaysWhich) {
    std::string error;
    EXPECT_EQ(X11Desktop::Open({":4093", true}, error), nullptr);
    EXPECT_NE(error.find("cannot open the X display ':4093'"), std::string::npos) << error;
}

}  // namespace
}  // namespace tarnwick::test
