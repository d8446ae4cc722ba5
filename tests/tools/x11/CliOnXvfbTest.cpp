#include <gtest/gtest.h>

#include "capture/CExtBitmap.h"
#include "game/GameJson.h"
#include "platform/x11/XvfbServer.h"
#include "tests/platform/x11/XcbTestClient.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class CliOnXvfbTest : public test::CliTest {};

// The display is chosen from DISPLAY without --desktop, as a user runs the commands.
TEST_F(CliOnXvfbTest, WindowsAndCaptureReadTheDisplayInDisplay) {
    std::string error;
    const auto server = XvfbServer::Start("1920x1080x24", error);
    if (!server) {
        GTEST_SKIP() << "no private X server: " << error;
    }
    test::XcbTestClient client(server->Display());
    const Rect rect{100, 50, 700, 550};
    const xcb_window_t window = client.CreateWindow(
        {rect, 0x204080, "Golf Solitaire - Chromium", "", "chromium", "Chromium"});
    client.FillRect(window, {10, 10, 20, 30}, 0xFFFF00);
    const std::string environment = "DISPLAY=" + server->Display();

    const test::CliRun list = Run("windows --json", environment);
    ASSERT_EQ(list.status, 0) << list.err;
    const Json windows = Json::parse(list.out).at("windows");
    ASSERT_EQ(windows.size(), 1u);
    EXPECT_EQ(windows[0].at("title"), "Golf Solitaire - Chromium");
    EXPECT_EQ(windows[0].at("class"), "Chromium");
    EXPECT_EQ(windows[0].at("candidate"), true);
    EXPECT_EQ(std::stoull(windows[0].at("id").get<std::string>(), nullptr, 16), window);

    const std::string shot = (dir / "shot.bmp").string();
    ASSERT_EQ(Run("capture --rect 100,50,30,40 '" + shot + "'", environment).status, 0);
    CExtBitmap saved;
    ASSERT_TRUE(saved.LoadFromFile(shot, &error)) << error;
    ASSERT_EQ(saved.GetSize(), (Size{30, 40}));
    EXPECT_EQ(saved.PixelAt(0, 0), 0x804020u);    // the background, as 0x00BBGGRR
    EXPECT_EQ(saved.PixelAt(15, 25), 0x00FFFFu);  // the yellow rectangle
    EXPECT_EQ(saved.PixelAt(25, 25), 0x804020u);
}

}  // namespace
}  // namespace tarnwick
