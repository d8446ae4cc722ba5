#include <gtest/gtest.h>

#include "game/GameJson.h"
#include "look/CExtBitmap.h"
#include "platform/x11/XvfbServer.h"
#include "tests/platform/x11/XcbTestClient.h"
#include "tests/support/SkipUnlessCi.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class CliOnXvfbTest : public test::CliTest {};

// The display is chosen from DISPLAY without --desktop, as a user runs the commands.
TEST_F(CliOnXvfbTest, WindowsAndCaptureReadTheDisplayInDisplay) {
    Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
    if (!started) {
        TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
    }
    const std::unique_ptr<XvfbServer> server = std::move(started).Value();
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
    const Expected<void> loaded = saved.LoadFromFile(shot);
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    ASSERT_EQ(saved.GetSize(), (Size{30, 40}));
    EXPECT_EQ(saved.PixelAt(0, 0), 0x804020u);    // the background, as 0x00BBGGRR
    EXPECT_EQ(saved.PixelAt(15, 25), 0x00FFFFu);  // the yellow rectangle
    EXPECT_EQ(saved.PixelAt(25, 25), 0x804020u);
}

// Under a manager that frames windows without telling which client each holds, the run
// used to take a frame for a window without a title and end as if the game had gone; a
// display that really has no game must say so, and show why each window was passed over.
TEST_F(CliOnXvfbTest, PlayWithoutAGameSaysSoAndListsTheWindowsWithTheirVerdicts) {
    Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start("1920x1080x24");
    if (!started) {
        TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
    }
    const std::unique_ptr<XvfbServer> server = std::move(started).Value();
    test::XcbTestClient client(server->Display());
    client.CreateWindow({{0, 0, 800, 600}, 0x808080});
    client.CreateWindow({{900, 0, 1200, 200}, 0xFFFFFF, "Clock", "", "xclock", "XClock"});
    const std::string environment = "DISPLAY=" + server->Display();

    const test::CliRun text = Run("play --games 1 --search-time 1", environment);
    EXPECT_EQ(text.status, 1) << text.err;
    EXPECT_NE(text.out.find("no game window found in 1 s; the windows on the display"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("title \"\"\n    rejected: has no title"), std::string::npos);
    EXPECT_NE(text.out.find("title \"Clock\"\n    rejected: too small"), std::string::npos);
    EXPECT_NE(text.out.find("run end: no game window found; checks FAILED"), std::string::npos);

    const test::CliRun json = Run("play --games 1 --search-time 1 --json", environment);
    EXPECT_EQ(json.status, 1) << json.err;
    const Json out = Json::parse(json.out);
    EXPECT_EQ(out.at("summary").at("runEnd"), "no game window found");
    ASSERT_EQ(out.at("windows").size(), 2u);
    EXPECT_EQ(out.at("windows")[0].at("rejectedBy"), "tooSmall");
    EXPECT_EQ(out.at("windows")[1].at("rejectedBy"), "noTitle");
}

}  // namespace
}  // namespace tarnwick
