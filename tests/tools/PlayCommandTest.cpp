#include <gtest/gtest.h>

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
        const test::CliRun run = Run(c.args, "env -u DISPLAY");
        EXPECT_EQ(run.status, c.status);
        ASSERT_FALSE(run.err.empty());
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
}  // namespace tarnwick
