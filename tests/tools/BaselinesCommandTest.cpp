/*
 * Runs the baselines command of tarnwick-cli as a child process and checks what it prints and its
 * exit status. Three tests share one small seeded run and append options to it, so the games, seed
 * and layout they expect come from that one string. The JSON tests parse all of standard output,
 * which works because progress goes to standard error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

using BaselinesCommand = test::CliTest;

// The JSON test expects exactly these values back (2 games, seed 5, layout alternate), and the
// strategy test looks for "2 of 2 deals", so change them together.
constexpr const char* SmallRun =
    "baselines --games 2 --seed 5 --layout alternate --node-budget 300";

// Runs the same command twice and compares the whole answers once the two timing sections are
// gone.
TEST_F(BaselinesCommand, JsonListsTheContendersInOrderAndRepeatsExceptForTimes) {
    const test::CliRun first = Run(std::string(SmallRun) + " --json");
    ASSERT_EQ(first.status, 0);
    Json answer = Json::parse(first.out);
    EXPECT_EQ(answer["games"], 2);
    EXPECT_EQ(answer["seed"], 5);
    ASSERT_EQ(answer["layouts"].size(), 1u);
    const Json& layout = answer["layouts"][0];
    EXPECT_EQ(layout["layout"], "alternate");
    const char* const order[] = {"clairvoyant",  "model",  "specifiedScreen", "strong",
                                 "strongScreen", "greedy", "random"};
    // Must be an ASSERT: the loop below indexes seven players and would run past a shorter list.
    ASSERT_EQ(layout["players"].size(), 7u);
    for (size_t i = 0; i < 7; ++i) {
        const Json& player = layout["players"][i];
        EXPECT_EQ(player["player"], order[i]);
        EXPECT_EQ(player["games"], 2);
        EXPECT_LE(player["wins"].get<int>(), 2);
        EXPECT_TRUE(answer["msPerGame"]["alternate"].contains(order[i]));
    }
    for (const char* screen : {"specifiedScreen", "strongScreen"}) {
        const Json& hints = answer["hintMs"]["alternate"][screen];
        // Times vary from run to run, so only the order of the two percentiles is checked, not
        // their size.
        EXPECT_GE(hints["p99"].get<double>(), hints["p50"].get<double>()) << screen;
    }

    Json again = Json::parse(Run(std::string(SmallRun) + " --json").out);
    for (const char* times : {"msPerGame", "hintMs"}) {
        // Both answers lose the same keys; what is left, wins included, must be equal for the same
        // seed.
        answer.erase(times);
        again.erase(times);
    }
    EXPECT_EQ(again, answer);
}

TEST_F(BaselinesCommand, StrategyLeavesTheOtherAssistantStrategyOut) {
    struct Case {
        const char* strategy;
        std::vector<std::string> kept;  // without pixels and through the screen
        std::vector<std::string> left;
    };
    for (const Case& c :
         {Case{"specified", {"model", "specifiedScreen"}, {"strong", "strongScreen"}},
          Case{"strong", {"strong", "strongScreen"}, {"model", "specifiedScreen"}}}) {
        SCOPED_TRACE(c.strategy);
        const test::CliRun run = Run(std::string(SmallRun) + " --json --strategy " + c.strategy);
        ASSERT_EQ(run.status, 0);
        const Json answer = Json::parse(run.out);
        std::vector<std::string> players;
        for (const Json& player : answer["layouts"][0]["players"]) {
            players.push_back(player["player"].get<std::string>());
        }
        for (const std::string& kept : c.kept) {
            // A count of exactly 1 catches a player listed twice as well as one that is missing.
            EXPECT_EQ(std::count(players.begin(), players.end(), kept), 1) << kept << run.out;
        }
        for (const std::string& left : c.left) {
            EXPECT_EQ(std::count(players.begin(), players.end(), left), 0) << left;
        }
        EXPECT_NE(run.err.find("baselines: 2 of 2 deals"), std::string::npos) << run.err;
    }
}

TEST_F(BaselinesCommand, TextTableReadsSolverModelScreenGreedyRandom) {
    const test::CliRun run = Run(SmallRun);
    ASSERT_EQ(run.status, 0);
    const size_t solver = run.out.find("clairvoyant solver");
    const size_t model = run.out.find("Tarnwick (model, no pixels)");
    const size_t modelScreen = run.out.find("specified (screen)");
    const size_t strong = run.out.find("Tarnwick strong (no pixels)");
    const size_t strongScreen = run.out.find("strong (screen)");
    const size_t greedy = run.out.find("greedy");
    const size_t random = run.out.find("random");
    // A missing name gives npos, the largest size_t. With random known to be found, the strict
    // chain below proves the others were found too: if greedy were missing, npos < random would
    // fail.
    ASSERT_NE(random, std::string::npos);
    EXPECT_LT(solver, model);
    EXPECT_LT(model, modelScreen);
    EXPECT_LT(modelScreen, strong);
    EXPECT_LT(strong, strongScreen);
    EXPECT_LT(strongScreen, greedy);
    EXPECT_LT(greedy, random);
    EXPECT_NE(run.out.find("solver budget ran out on"), std::string::npos);
}

// Only the status is compared here. The bare --games and --strategy end the line, so they have no
// value to take.
TEST_F(BaselinesCommand, RejectsBadArgumentsWithStatusTwo) {
    for (const char* args :
         {"--games 0", "--games x", "--seed -1", "--layout hexagon", "--node-budget 0", "--games",
          "--bogus", "--strategy clever", "--strategy"}) {
        SCOPED_TRACE(args);
        EXPECT_EQ(Run(std::string("baselines ") + args).status, 2);
    }
}

}  // namespace

}  // namespace tarnwick
