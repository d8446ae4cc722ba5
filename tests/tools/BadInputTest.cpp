#include <gtest/gtest.h>

#include <string>

#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class BadInputTest : public test::CliTest {};

// Each command refuses bad input before it opens a file or a desktop, in one line that
// names the program and the command, with status 2. The files named here need not exist.
TEST_F(BadInputTest, EveryCommandRefusesInOneLineWithStatusTwo) {
    struct Case {
        const char* args;
        const char* error;
    };
    const Case cases[] = {
        // unknown options and arguments
        {"frobnicate", "unknown command 'frobnicate' (try --help)"},
        {"--games 5", "unknown option --games (try --help)"},
        {"search --fast p.json", "search: unknown option --fast (try --help)"},
        {"glyph-table --json", "glyph-table: unknown option --json (try --help)"},
        {"capture a.bmp b.bmp", "capture: unexpected argument b.bmp (try --help)"},
        // ... named before the argument that they leave missing
        {"render --frobnicate out.bmp", "render: unknown option --frobnicate (try --help)"},
        {"panel --bogus p.json", "panel: unknown option --bogus (try --help)"},
        // missing values and arguments
        {"play --games", "play: --games needs a value"},
        {"windows --desktop", "windows: --desktop needs a value"},
        {"read --bitmaps", "read: --bitmaps needs a value"},
        {"baselines --seed=", "baselines: --seed needs a value"},
        {"search", "search: POSITION.json is required (try --help)"},
        {"render out.bmp", "render: --seed is required (try --help)"},
        // numbers out of range
        {"search --max-depth 9 p.json", "search: --max-depth must be a whole number from 0 to 8"},
        {"play --speed 29", "play: --speed must be a whole number from 30 to 60000"},
        {"baselines --node-budget 0",
         "baselines: --node-budget must be a whole number of 1 or more"},
        {"read-check --truth t --passes 100001",
         "read-check: --passes must be a whole number from 1 to 100000"},
        {"render --seed 18446744073709551616 out.bmp",
         "render: --seed must be a whole number of 0 or more"},
        // not whole numbers in plain decimal digits: CLI11's own conversion would take "-1"
        // for the largest seed and 0x20 for 32
        {"play --seed -1", "play: --seed must be a whole number of 0 or more"},
        {"play --jitter 0x20", "play: --jitter must be a whole number from 0 to 255"},
        {"play --games +5", "play: --games must be a whole number from 1 to 100000"},
        {"play --games 2.5", "play: --games must be a whole number from 1 to 100000"},
        {"render --seed 1 --moves x out.bmp",
         "render: --moves must be a whole number from 0 to 1000"},
        // every value of an option given twice is checked
        {"play --games 0 --games 3", "play: --games must be a whole number from 1 to 100000"},
        // names and lists
        {"play --strategy clever", "play: --strategy must be specified or strong"},
        {"baselines --layout hexagon",
         "baselines: --layout must be columns, pyramid, mixed or alternate"},
        {"capture --rect 1,2,0,5 o.bmp",
         "capture: --rect needs X,Y,W,H (whole numbers, width and height from 1 to 32767)"},
        {"panel --counters 1,2,3 p.json o.bmp",
         "panel: --counters needs four whole numbers 0 or more, as G,T,S,B"},
        // options of the other desktop
        {"play --desktop x11 --jitter 3",
         "play: --seed, --layout, --jitter and --skin are the table's own on x11 and win32 (give "
         "them to tarnwick-table)"},
        {"render --seed 1 --skin glossy o.bmp", "render: --skin must be practice or second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliRun run = Run(c.args, "env -u DISPLAY");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tarnwick-cli: " + std::string(c.error) + "\n");
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

TEST_F(BadInputTest, ValuesMayFollowAnEqualsSignAndTheLastOfTwoCounts) {
    const test::CliRun run = Run("play --desktop=sim --games=1 --games 2 --seed=7 --json");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"games\": 2,"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"seed\": 8,"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tarnwick
