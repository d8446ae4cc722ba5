/*
 * Runs the panel command on a small JSON position, loads the bitmap it writes and checks the
 * picture's size, one card pixel and whether the hint marker is drawn. The position file and the
 * output both live in the fixture's directory, and the exit status is checked before the picture
 * is opened. A second test passes bad arguments and files and expects a single error line, status
 * 2 and no picture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "look/BitmapIds.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "tests/support/Pictures.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

class PanelCommandTest : public test::CliTest {};

// A column of three black cards in rows 4 to 6, 5 at the bottom on game-area (100, 187),
// panel (30, 139), lifted by 19 to clear the piles (from 150): hint selection plays the 5
// onto the waste 6, so the marker sits at panel (30 - 3, 120 + 4).
const char* const ThreePlayColumn = R"({"rows": [[], [], [], [],
    [{"value": 5, "suit": 4, "x": 100, "y": 187}], [{"value": 4, "suit": 4, "x": 100, "y": 177}],
    [{"value": 3, "suit": 4, "x": 100, "y": 167}]], "waste": {"value": 6, "suit": 4}})";

// Whether every opaque pixel of the hint marker shows in `panel` at (x, y).
bool ShowsMarker(const CExtBitmap& panel, std::int32_t x, std::int32_t y) {
    // The marker's top-left pixel gives the transparent colour. Pixels of that colour are skipped,
    // so whatever the panel shows behind the marker does not matter.
    const PixelBuffer marker = LoadBitmapResource(BitmapIds::HintMarker);
    const COLORREF key = GetPixel(marker, 0, 0);
    for (std::int32_t row = 0; row < marker.height; ++row) {
        for (std::int32_t column = 0; column < marker.width; ++column) {
            const COLORREF colour = GetPixel(marker, column, row);
            if (colour != key && panel.PixelAt(x + column, y + row) != colour) {
                return false;
            }
        }
    }
    return true;
}

TEST_F(PanelCommandTest, DrawsThePanelWithTheChosenHint) {
    const fs::path position = Write("column.json", ThreePlayColumn);
    struct Case {
        const char* options;
        bool marker;
    };
    // The marker needs --markers, and --auto-play takes it away again. Counters change nothing
    // about it.
    const Case cases[] = {{"", false},
                          {"--markers", true},
                          {"--markers --auto-play", false},
                          {"--counters 3,120,45,200 --markers", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        // The cases share one output name, so each run writes over the last picture. The status
        // assertion below stops the test before an older picture could be judged in place of a
        // failed run's.
        const fs::path out = dir / "panel.bmp";
        const test::CliRun run =
            Run(std::string("panel ") + c.options + " " + position.string() + " " + out.string());
        ASSERT_EQ(run.status, 0) << run.err;
        CExtBitmap panel;
        ASSERT_TRUE(panel.LoadFromFile(out));
        EXPECT_EQ(panel.GetSize().width, 227);
        EXPECT_EQ(panel.GetSize().height, 232);
        // The lifted 5 has its top at 139 - 19 = 120, so this is the pixel 27 rows down its left
        // edge, which the frame draws black.
        EXPECT_EQ(panel.PixelAt(30, 120 + 27), 0u);  // the 5's frame
        EXPECT_EQ(ShowsMarker(panel, 27, 124), c.marker);
    }
}

TEST_F(PanelCommandTest, BadInputGivesOneLineAndStatusTwo) {
    const fs::path position = Write("column.json", ThreePlayColumn);
    const std::string out = (dir / "panel.bmp").string();
    // In order: no such file, JSON cut short, three counters, a negative counter, a trailing
    // comma, --counters taking the position path as its value, an unknown option, no output name,
    // and an output in a folder that does not exist.
    const std::string cases[] = {
        "panel " + (dir / "missing.json").string() + " " + out,
        "panel " + Write("broken.json", "{\"rows\": [").string() + " " + out,
        "panel --counters 1,2,3 " + position.string() + " " + out,
        "panel --counters 1,2,3,-4 " + position.string() + " " + out,
        "panel --counters 1,2,3,4, " + position.string() + " " + out,
        "panel --counters " + position.string() + " " + out,
        "panel --bogus " + position.string() + " " + out,
        "panel " + position.string(),
        "panel " + position.string() + " " + (dir / "no" / "such" / "panel.bmp").string(),
    };
    for (const std::string& args : cases) {
        SCOPED_TRACE(args);
        const test::CliRun run = Run(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1);
        EXPECT_TRUE(run.out.empty());
    }
    // Checked once after the loop, as no case may have created the shared output name.
    EXPECT_FALSE(fs::exists(out));
}

}  // namespace
}  // namespace tarnwick
