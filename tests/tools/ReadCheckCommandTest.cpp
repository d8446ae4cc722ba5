/*
 * Runs the read-check command on the simulated desktop and parses the figures it prints as JSON,
 * then checks the exact error text for bad arguments. The first test gives it a truth file that
 * matches no reading and afterwards one that does not exist, to separate compared passes from
 * located ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class ReadCheckCommandTest : public test::CliTest {};

TEST_F(ReadCheckCommandTest, ComparesOnlyPassesWithASteadyTruth) {
    // The simulated desktop's table is found within the locator's six regions; a truth that
    // no reading gives is compared and never exact, a missing one is not compared.
    const std::string wrong =
        Write("truth.json", R"({"version":7,"reading":{"screen":"none"}})").string();
    const test::CliRun run =
        Run("read-check --desktop sim --passes 12 --settle 0 --json --truth '" + wrong + "'");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json figures = Json::parse(run.out);
    EXPECT_EQ(figures["passes"], 12);
    // With six regions to look through, at least half of the 12 passes must have found the table.
    EXPECT_GE(figures["located"], 6);
    // A wrong truth still counts as a comparison for every located pass; only the exact count
    // stays at 0.
    EXPECT_EQ(figures["compared"], figures["located"]);
    EXPECT_EQ(figures["exact"], 0);
    // The differing reading is reported on stderr, which leaves stdout as one JSON object that can
    // be parsed.
    EXPECT_NE(run.err.find("read-check: frame 7 read as {\"screen\":"), std::string::npos);

    const test::CliRun missing =
        Run("read-check --desktop sim --passes 12 --settle 0 --json "
            "--truth '" +
            (dir / "none.json").string() + "'");
    // A truth file that is absent is no error for the command: it finishes with status 0 and
    // compares nothing.
    ASSERT_EQ(missing.status, 0) << missing.err;
    EXPECT_EQ(Json::parse(missing.out)["compared"], 0);
}

TEST_F(ReadCheckCommandTest, BadInputGivesOneLineAndStatusTwo) {
    struct Case {
        std::string args;
        std::string error;
    };
    // The numbers 0 and 5001 lie just outside their ranges. The value t only fills --truth so that
    // the complaint is about the other argument, and an empty value gets a different message from
    // a missing one.
    const Case cases[] = {
        {"read-check --passes 5", "read-check: --truth is required (try --help)"},
        {"read-check --truth", "read-check: --truth needs a value"},
        {"read-check --truth t --passes 0",
         "read-check: --passes must be a whole number from 1 to 100000"},
        {"read-check --truth t --settle 5001",
         "read-check: --settle must be a whole number from 0 to 5000"},
        {"read-check --truth ''", "read-check: --truth needs a file name"},
        {"read-check --truth t --desktop mars", "read-check: --desktop must be sim, x11 or win32"},
        {"read-check --truth t extra", "read-check: unexpected argument extra (try --help)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const test::CliRun run = Run(c.args);
        EXPECT_EQ(run.status, 2);
        // Comparing the whole of stderr also proves that nothing is printed besides this one line.
        EXPECT_EQ(run.err, "tarnwick-cli: " + c.error + "\n");
    }
}

}  // namespace
}  // namespace tarnwick
