/*
 * Runs the render command and feeds its pictures back into the read command, so that each one
 * checks the other against the truth file written next to the picture. One test redraws a rendered
 * area at larger scales, first sharp and then blended, to see which of them are read. The rest
 * cover refused arguments, the full page and a screen that the chosen layout cannot show.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "game/GameJson.h"
#include "image/CxImage.h"
#include "image/PageScale.h"
#include "look/CExtBitmap.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

class RenderCommandTest : public test::CliTest {
  protected:
    // The quotes keep a path with spaces together as one argument.
    std::string Path(const std::string& name) const { return "'" + (dir / name).string() + "'"; }
};

TEST_F(RenderCommandTest, BadArgumentsGiveOneLineAndStatusTwo) {
    const char* const cases[] = {
        "render out.bmp",                           // no seed
        "render --seed 1",                          // no output
        "render --seed x out.bmp",                  // not a number
        "render --seed -1 out.bmp",                 // negative
        "render --seed 1 --layout spiral out.bmp",  // unknown layout
        "render --seed 1 --moves 1001 out.bmp",     // too many moves
        "render --seed 1 --jitter 256 out.bmp",     // too much noise
        "render --seed 1 --screen none out.bmp",    // not a screen of the table
        "render --seed 1 --frobnicate out.bmp",     // unknown option
        "render --seed 1 a.bmp b.bmp",              // two outputs
        "render --seed",                            // option without value
    };
    for (const char* args : cases) {
        const test::CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << args << ": " << run.err;
        EXPECT_FALSE(fs::exists(dir / "out.bmp"));
    }
    const test::CliRun help = Run("render --help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--truth"), std::string::npos);
}

TEST_F(RenderCommandTest, AreaAndTruthReadBackAsTheTruthSays) {
    // The jitter adds noise to the picture, and the reading must come out the same as the truth in
    // spite of it.
    const test::CliRun render =
        Run("render --seed 9 --layout mixed --moves 6 --jitter 5 --area --truth " +
            Path("truth.json") + " " + Path("area.bmp"));
    ASSERT_EQ(render.status, 0) << render.err;
    const test::CliRun read = Run("read " + Path("area.bmp"));
    ASSERT_EQ(read.status, 0) << read.err;
    const Json truth = Json::parse(test::ReadAll(dir / "truth.json"));
    // The two objects are compared whole, so each field of the reading has to agree and not just
    // the cards.
    EXPECT_EQ(Json::parse(read.out), truth);
    EXPECT_EQ(truth["screen"], "board");
}

// A capture of the game area drawn at a display's scale reads as the truth at 100 %, and
// says at which scale it was drawn; smoothed, it is refused rather than misread.
TEST_F(RenderCommandTest, ACaptureDrawnAtAScaleReadsAsAt100Percent) {
    ASSERT_EQ(Run("render --seed 9 --layout mixed --moves 6 --area --truth " + Path("truth.json") +
                  " " + Path("area.bmp"))
                  .status,
              0);
    const Json truth = Json::parse(test::ReadAll(dir / "truth.json"));
    CExtBitmap area;
    ASSERT_TRUE(area.LoadFromFile(dir / "area.bmp"));
    PixelBuffer page;
    // The loaded bitmap is copied into a PixelBuffer because DrawScaled works on that type. Each
    // pixel takes four bytes, with blue first, then green, then red.
    page.Resize(area.GetSize().width, area.GetSize().height);
    for (std::int32_t y = 0; y < page.height; ++y) {
        for (std::int32_t x = 0; x < page.width; ++x) {
            const COLORREF colour = area.PixelAt(x, y);
            std::uint8_t* pixel = page.Row(y) + 4 * x;
            pixel[0] = BlueOf(colour);
            pixel[1] = GreenOf(colour);
            pixel[2] = RedOf(colour);
        }
    }
    // The first two numbers are the ratio: 5 / 4, 3 / 2 and 2 / 1 give 125, 150 and 200 percent.
    for (const PageScale& scale : {PageScale{5, 4, 2, 0}, PageScale{3, 2, 0, 1}, PageScale{2, 1}}) {
        SCOPED_TRACE(scale.Percent());
        const Rect drawn = scale.ToScreen(Rect{0, 0, page.width, page.height});
        PixelBuffer screen;
        // The rectangle starts at the origin, so its right and bottom edges are the size of the
        // scaled picture. At 2 / 1 a 570 x 380 area needs 1140 x 760.
        screen.Resize(drawn.right, drawn.bottom);
        DrawScaled(page, scale, screen);
        CxImage scaled;
        ASSERT_TRUE(scaled.CreateFromBitmap(screen));
        ASSERT_TRUE(scaled.SaveFile(dir / "scaled.bmp", CxImage::FormatBmp));
        const test::CliRun read = Run("read " + Path("scaled.bmp"));
        ASSERT_EQ(read.status, 0) << read.err;
        // A fresh copy for each scale keeps truth as it was. The scale is the one field that a
        // scaled capture adds to it.
        Json expected = truth;
        expected["scale"] = scale.Percent();
        EXPECT_EQ(Json::parse(read.out), expected);

        // Every odd column blended with the next, as a smoothing filter would.
        for (std::int32_t y = 0; y < screen.height; ++y) {
            // The bound keeps the right-hand neighbour inside the row. Steps of two mean that the
            // neighbour is an even column, which still has its original value.
            for (std::int32_t x = 1; x + 1 < screen.width; x += 2) {
                std::uint8_t* pixel = screen.Row(y) + 4 * x;
                // Only green is blended: pixel[5] is the green of the next pixel, and 100 beside
                // 50 gives (100 + 50 + 1) / 2 = 75.
                pixel[1] = static_cast<std::uint8_t>((pixel[1] + pixel[5] + 1) / 2);
            }
        }
        ASSERT_TRUE(scaled.CreateFromBitmap(screen));
        ASSERT_TRUE(scaled.SaveFile(dir / "scaled.bmp", CxImage::FormatBmp));
        // The blended picture replaces the sharp one under the same name and must be refused with
        // the status for bad input.
        EXPECT_EQ(Run("read " + Path("scaled.bmp")).status, 2);
    }
}

TEST_F(RenderCommandTest, PageHoldsTheGameAreaAndScreensTheDealNeverShowsFail) {
    ASSERT_EQ(Run("render --seed 3 --screen playAgain --truth " + Path("truth.json") + " " +
                  Path("page.bmp"))
                  .status,
              0);
    CExtBitmap page;
    ASSERT_TRUE(page.LoadFromFile(dir / "page.bmp"));
    // Without --area the picture is the whole page, so it must exceed the 570 x 380 game area by
    // more than these margins.
    EXPECT_GT(page.GetSize().width, 570 + 160);
    EXPECT_GT(page.GetSize().height, 380 + 110);
    EXPECT_EQ(Json::parse(test::ReadAll(dir / "truth.json"))["screen"], "playAgain");

    const test::CliRun moving =
        Run("render --seed 3 --layout alternate --screen moving " + Path("moving.bmp"));
    // The arguments are well formed, so this is status 1 for a render that failed and not status 2
    // for bad input.
    EXPECT_EQ(moving.status, 1) << "cards land at once in the alternate layout";
    EXPECT_NE(moving.err.find("render:"), std::string::npos);
}

}  // namespace

}  // namespace tarnwick
