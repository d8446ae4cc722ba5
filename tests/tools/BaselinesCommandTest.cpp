#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {

namespace {

using BaselinesCommand = test::CliTest;

constexpr const char* SmallRun =
    "baselines --games 2 --seed 5 --layout alternate --node-budget 300";

TEST_F(BaselinesCommand, JsonListsTheContendersInOrderAndRepeatsExceptForTimes) {
    const test::CliRun first = Run(std::string(SmallRun) + " --json");
    ASSERT_EQ(first.status, 0);
    Json answer = Json::parse(first.out);
    EXPECT_EQ(answer["games"], 2);
    EXPECT_EQ(answer["seed"], 5);
    ASSERT_EQ(answer["layouts"].size(), 1u);
    const Json& layout = answer["layouts"][0];
    EXPECT_EQ(layout["layout"], "alternate");
    const char* const order[] = {"clairvoyant", "model", "strong", "greedy", "random"};
    ASSERT_EQ(layout["players"].size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const Json& player = layout["players"][i];
        EXPECT_EQ(player["player"], order[i]);
        EXPECT_EQ(player["games"], 2);
        EXPECT_LE(player["wins"].get<int>(), 2);
        EXPECT_TRUE(answer["msPerGame"]["alternate"].contains(order[i]));
    }

    Json again = Json::parse(Run(std::string(SmallRun) + " --json").out);
    answer.erase("msPerGame");
    again.erase("msPerGame");
    EXPECT_EQ(again, answer);
}

TEST_F(BaselinesCommand, StrategyLeavesTheOtherAssistantStrategyOut) {
    for (const auto& [strategy, kept, left] :
         {std::tuple{"specified", "model", "strong"}, std::tuple{"strong", "strong", "model"}}) {
        SCOPED_TRACE(strategy);
        const test::CliRun run = Run(std::string(SmallRun) + " --json --strategy " + strategy);
        ASSERT_EQ(run.status, 0);
        const Json answer = Json::parse(run.out);
        std::vector<std::string> players;
        for (const Json& player : answer["layouts"][0]["players"]) {
            players.push_back(player["player"].get<std::string>());
        }
        EXPECT_EQ(std::count(players.begin(), players.end(), kept), 1) << run.out;
        EXPECT_EQ(std::count(players.begin(), players.end(), left), 0);
        EXPECT_NE(run.err.find("baselines: 2 of 2 deals"), std::string::npos) << run.err;
    }
}

TEST_F(BaselinesCommand, TextTableReadsSolverModelGreedyRandom) {
    const test::CliRun run = Run(SmallRun);
    ASSERT_EQ(run.status, 0);
    const size_t solver = run.out.find("clairvoyant solver");
    const size_t model = run.out.find("Tarnwick (model, no pixels)");
    const size_t greedy = run.out.find("greedy");
    const size_t random = run.out.find("random");
    ASSERT_NE(random, std::string::npos);
    EXPECT_LT(solver, model);
    EXPECT_LT(model, greedy);
    EXPECT_LT(greedy, random);
    EXPECT_NE(run.out.find("solver budget ran out on"), std::string::npos);
}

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
