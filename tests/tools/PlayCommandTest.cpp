/*
 * Runs the play command and checks its error output and the layout of its game lines. Options that
 * do not fit the chosen desktop, and unknown or missing values, must end with status 2, a desktop
 * that cannot be opened with status 1. The second test plays ten simulated games and compares the
 * columns of their lines.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class PlayCommandTest : public test::CliTest {};

TEST_F(PlayCommandTest, OptionsOfTheOtherDesktopAndAMissingDisplayGiveOneLine) {
    struct Case {
        const char* args;
        int status;
    };
    for (const Case& c :
         {Case{"play --desktop x11 --seed 3", 2}, Case{"play --desktop x11 --layout pyramid", 2},
          Case{"play --desktop sim --table-results r.jsonl", 2},
          Case{"play --desktop x11 --table-results", 2}, Case{"play --desktop mars", 2},
          Case{"play --strategy clever", 2}, Case{"play --strategy", 2},
          Case{"play --desktop x11 --games 1", 1}}) {
        SCOPED_TRACE(c.args);
        // DISPLAY is removed from the environment so that the last case fails the same way on a
        // machine with a running display. Its arguments are valid, hence status 1 and not 2.
        const test::CliRun run = Run(c.args, "env -u DISPLAY");
        EXPECT_EQ(run.status, c.status);
        ASSERT_FALSE(run.err.empty());
        // The first line break is also the last character, which means exactly one finished line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

TEST_F(PlayCommandTest, GameLinesKeepTheirColumnsPastTheNinthGame) {
    const test::CliRun run = Run("play --desktop sim --games 10 --seed 7");
    ASSERT_EQ(run.status, 0) << run.err;
    std::istringstream lines(run.out);
    std::vector<std::string> games;
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("game")) {
            games.push_back(line);
        }
    }
    ASSERT_EQ(games.size(), 10u) << run.out;
    // Seeds count up from the given 7, so game 10 has seed 7 + 9 = 16. Game 1 is padded to the two
    // digits of both.
    EXPECT_TRUE(games.front().starts_with("game  1: seed  7 ")) << games.front();
    EXPECT_TRUE(games.back().starts_with("game 10: seed 16 ")) << games.back();
    for (const std::string& game : games) {
        EXPECT_EQ(game.find("cleared"), games.front().find("cleared")) << game;
    }
}

}  // namespace
}  // namespace tarnwick
