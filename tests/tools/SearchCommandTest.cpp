/*
 * Runs the search command on JSON positions and checks the line of plays it prints. A small
 * written position tests the effect of the depth limit, and the bench fixtures test that the fast
 * and the reference engine print identical text. The remaining tests cover bad input, the version
 * line and the help. All of them go through the program's exit status, stdout and stderr, never
 * through the search code directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "ProjectVersion.h"
#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

namespace fs = std::filesystem;

class SearchCommandTest : public test::CliTest {};

// The cards 5, 4 and 3 each go one below the card before, starting from the waste 6, so all three
// can be played in a single run.
const char* const ThreePlayColumn = R"({"rows": [[{"value": 5, "suit": 4, "x": 100, "y": 227}],
    [{"value": 4, "suit": 4, "x": 100, "y": 217}], [{"value": 3, "suit": 4, "x": 100, "y": 207}]],
    "waste": {"value": 6, "suit": 4}})";

TEST_F(SearchCommandTest, PrintsTheSearchResultAsOneJsonObject) {
    const fs::path position = Write("column.json", ThreePlayColumn);
    struct DepthCase {
        std::string options;
        int result;
        size_t plays;
    };
    // A depth of n allows n + 1 plays here: 0 gives the 5 alone, 2 gives 5, 4 and 3. Without the
    // option no line comes back for this position.
    const DepthCase cases[] = {{"", 0, 0}, {"--max-depth 2", 1, 3}, {"--max-depth 0", 1, 1}};
    for (const DepthCase& c : cases) {
        test::CliRun run = Run("search " + c.options + " " + position.string());
        ASSERT_EQ(run.status, 0) << run.err;
        const Json answer = Json::parse(run.out);
        // The result has to be printed first. This relies on Json keeping the order of the text,
        // as sorted keys would put line in front.
        EXPECT_EQ(answer.begin().key(), "result");
        EXPECT_EQ(answer.at("result"), c.result) << c.options;
        EXPECT_EQ(answer.at("lineCount"), c.result) << c.options;
        EXPECT_EQ(answer.at("revealLineCount"), 0) << c.options;
        ASSERT_EQ(answer.at("line").size(), c.plays) << c.options;
        // With no plays the list is empty and has no first element to look at.
        if (c.plays > 0) {
            // The click lands 23 to the right of the card's x of 100.
            EXPECT_EQ(answer.at("line")[0].at("clickX"), 123);
            EXPECT_EQ(answer.at("line")[0].at("card").at("value"), 5);
        }
    }
}

TEST_F(SearchCommandTest, BothEnginesPrintTheSameAnswer) {
    struct FixtureCase {
        const char* name;
        int maxDepth;  // the heavy fixture is searched less deep: the reference is slow on it
    };
    const FixtureCase cases[] = {{"midgame", 8},
                                 {"nine_play_line", 8},
                                 {"wild_waste", 8},
                                 {"stars_and_locks", 8},
                                 {"many_wilds", 2}};
    for (const FixtureCase& c : cases) {
        // The fixture folder comes from a macro set by the build, so the test does not depend on
        // the directory it is started in.
        const std::string args = "search --max-depth " + std::to_string(c.maxDepth) + " " +
                                 TARNWICK_BENCH_FIXTURES + "/" + c.name + ".json";
        test::CliRun fast = Run(args + " --engine fast");
        test::CliRun reference = Run(args + " --engine reference");
        ASSERT_EQ(fast.status, 0) << fast.err;
        ASSERT_EQ(reference.status, 0) << reference.err;
        // The raw text is compared, which also holds both engines to the same key order and
        // layout.
        EXPECT_EQ(fast.out, reference.out) << c.name;
    }
    const std::string wildWaste = std::string(TARNWICK_BENCH_FIXTURES) + "/wild_waste.json";
    // Leaving --engine out must give the same output as asking for the fast one.
    EXPECT_EQ(Run("search " + wildWaste).out, Run("search --engine fast " + wildWaste).out);
}

TEST_F(SearchCommandTest, BadInputGivesOneLineOnStderrAndStatusTwo) {
    const fs::path good = Write("good.json", ThreePlayColumn);
    const fs::path broken = Write("broken.json", R"({"rows": [[{"value": 5}]], "waste": )");
    const fs::path outOfRange =
        Write("range.json", R"({"rows": [[{"value": 99}]], "waste": {"value": 6}})");
    // The first three fail on the file: missing, cut short, and a card value of 99. The others
    // fail on the arguments, among them a depth of 9, an --engine at the very end without its
    // value, and a second position.
    const std::string cases[] = {
        "search " + (dir / "missing.json").string(),
        "search " + broken.string(),
        "search " + outOfRange.string(),
        "search",
        "search --max-depth 9 " + good.string(),
        "search --max-depth x " + good.string(),
        "search --max-depth",
        "search --fast " + good.string(),
        "search --engine quick " + good.string(),
        "search " + good.string() + " --engine",
        "search " + good.string() + " " + good.string(),
        "frobnicate",
    };
    for (const std::string& args : cases) {
        test::CliRun run = Run(args);
        EXPECT_EQ(run.status, 2) << args;
        EXPECT_TRUE(run.out.empty()) << args;
        ASSERT_FALSE(run.err.empty()) << args;
        // One line break, at the very end, so stderr holds a single complete line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << args << ": " << run.err;
    }
}

TEST_F(SearchCommandTest, VersionNamesTheProgramAndTheProjectVersion) {
    const test::CliRun run = Run("--version");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "tarnwick-cli " + std::string(ProjectVersion) + "\n");
    EXPECT_TRUE(run.err.empty());
    // The version is the project's, a number such as 0.2.
    EXPECT_NE(ProjectVersion.find('.'), std::string_view::npos);
    // The cast is needed because isdigit is undefined for negative values, which a plain char can
    // have.
    EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ProjectVersion.front())));
}

TEST_F(SearchCommandTest, HelpExplainsEachCommand) {
    for (const std::string args : {"--help", "search --help"}) {
        test::CliRun run = Run(args);
        EXPECT_EQ(run.status, 0) << args;
        EXPECT_NE(run.out.find("search"), std::string::npos) << args;
        EXPECT_NE(run.out.find("usage"), std::string::npos) << args;
    }
    EXPECT_NE(Run("search --help").out.find("--max-depth"), std::string::npos);
    EXPECT_NE(Run("search --help").out.find("--engine"), std::string::npos);
}

}  // namespace

}  // namespace tarnwick
