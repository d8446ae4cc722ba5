/*
 * Checks the capture command on the simulated desktop by comparing the saved file with a scene
 * built in the test itself. The scene uses default table and page settings, and the comparison
 * holds only while the command's simulated desktop starts from the same picture. A second test
 * covers the exit statuses.
 */
#include <gtest/gtest.h>

#include <string>

#include "look/CExtBitmap.h"
#include "practice/PracticeScene.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class CaptureCommandTest : public test::CliTest {};

TEST_F(CaptureCommandTest, SavesExactlyWhatTheSimulatedScreenShows) {
    // Rect takes left, top, right and bottom, while --rect takes X,Y,W,H: 40,20,700,500 becomes
    // 40, 20, 740, 520.
    const Rect area{40, 20, 40 + 700, 20 + 500};  // across the browser's top-left corner
    const test::CliRun run =
        Run("capture --desktop sim --rect 40,20,700,500 '" + (dir / "shot.bmp").string() + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("captured 700 x 500"), std::string::npos);

    CExtBitmap saved;
    const Expected<void> loaded = saved.LoadFromFile(dir / "shot.bmp");
    ASSERT_TRUE(loaded) << loaded.ErrorText();
    PracticeScene scene(TableSettings{}, PageOptions{});
    PixelBuffer shown;
    ASSERT_TRUE(scene.desktop.CaptureScreen(area, shown));
    CExtBitmap expected;
    expected.Attach(shown);
    // Equal sizes keep every PixelAt below inside both pictures. Their pixels count from 0, so x =
    // 0 is column 40 of the screen.
    ASSERT_EQ(saved.GetSize(), expected.GetSize());
    for (std::int32_t y = 0; y < area.Height(); ++y) {
        for (std::int32_t x = 0; x < area.Width(); ++x) {
            ASSERT_EQ(saved.PixelAt(x, y), expected.PixelAt(x, y)) << x << ", " << y;
        }
    }

    // Without --rect the whole simulated screen is saved.
    ASSERT_EQ(Run("capture --desktop sim '" + (dir / "all.bmp").string() + "'").status, 0);
    const Expected<void> loadedAll = saved.LoadFromFile(dir / "all.bmp");
    ASSERT_TRUE(loadedAll) << loadedAll.ErrorText();
    EXPECT_EQ(saved.GetSize(), (Size{1920, 1080}));
}

TEST_F(CaptureCommandTest, BadInputGivesOneLineAndStatusTwoAndAnUnwritableFileOne) {
    struct Case {
        std::string args;
        int status;
    };
    const std::string out = (dir / "x.bmp").string();
    // The last case has sound arguments and fails only when the file is written, into a folder
    // that does not exist; hence 1 and not 2.
    const Case cases[] = {
        {"capture --desktop sim", 2},
        {"capture --desktop sim --rect 1,2,3 " + out, 2},
        {"capture --desktop sim --rect 1,2,0,5 " + out, 2},
        {"capture --desktop sim --rect 1,2,3,4, " + out, 2},
        {"capture --desktop sim --rect a,b,c,d " + out, 2},
        {"capture --desktop sim --rect", 2},
        {"capture --desktop sim a.bmp b.bmp", 2},
        {"capture --desktop sim --frobnicate " + out, 2},
        {"capture --desktop sim " + (dir / "missing" / "x.bmp").string(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliRun run = Run(c.args);
        EXPECT_EQ(run.status, c.status);
        // Needed before the next check: for an empty text find gives npos, and size() - 1 wraps to
        // the same value, so silence would pass as one line.
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
}  // namespace tarnwick
