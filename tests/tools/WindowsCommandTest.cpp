/*
 * Runs the windows command as a separate program and checks its exit status and both output
 * streams. The first test reads the simulated desktop twice, once as JSON for exact values and
 * once as text for the wording a user sees. The second feeds it bad arguments and an X11 request
 * with no display, and expects a single line on the error stream.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/GameJson.h"
#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class WindowsCommandTest : public test::CliTest {};

TEST_F(WindowsCommandTest, ListsTheSimulatedScreenTopFirstWithEachVerdict) {
    const test::CliRun run = Run("windows --desktop sim --json");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json windows = Json::parse(run.out).at("windows");
    // rejectedBy is Json rather than a string so that a candidate's entry can be null.
    struct Expected {
        const char* className;
        bool candidate;
        Json rejectedBy;
    };
    const Expected expected[] = {
        {"Chrome_WidgetWin_1", true, nullptr},
        {"TarnwickAssistant", false, "tooSmall"},
        {"XTerm", true, nullptr},
        {"MailClient", true, nullptr},
    };
    // The sizes must match before the loop, which counts by windows but also indexes expected.
    ASSERT_EQ(windows.size(), std::size(expected));
    for (std::size_t i = 0; i < windows.size(); ++i) {
        SCOPED_TRACE(expected[i].className);
        EXPECT_EQ(windows[i].at("class"), expected[i].className);
        EXPECT_EQ(windows[i].at("candidate"), expected[i].candidate);
        EXPECT_EQ(windows[i].at("rejectedBy"), expected[i].rejectedBy);
    }
    EXPECT_EQ(windows[0].at("title"), "Golf Solitaire - Pogo Games - Chromium");
    EXPECT_EQ(windows[0].at("rect"),
              (Json{{"left", 60}, {"top", 40}, {"width", 1100}, {"height", 780}}));

    const test::CliRun text = Run("windows --desktop sim");
    ASSERT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("1100x780+60+40  shown  class \"Chrome_WidgetWin_1\""),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("rejected: too small"), std::string::npos);
    // The game itself, in the browser's window at 100 %.
    EXPECT_EQ(Json::parse(run.out).at("game").at("scale"), 100);
    EXPECT_EQ(Json::parse(run.out).at("game").at("window"), windows[0].at("id"));
    EXPECT_NE(text.out.find(", drawn at 100 %\n"), std::string::npos) << text.out;
}

TEST_F(WindowsCommandTest, BadInputAndAMissingDisplayGiveOneLine) {
    struct Case {
        const char* args;
        int status;
    };
    // Arguments that can't be understood end with 2; a well-formed request that fails for want of
    // a display ends with 1.
    for (const Case& c :
         {Case{"windows --desktop", 2}, Case{"windows --desktop wayland", 2},
          Case{"windows --frobnicate", 2}, Case{"windows --desktop x11 --json", 1}}) {
        SCOPED_TRACE(c.args);
        // No display at all: the X11 backend must say so rather than fail obscurely.
        const test::CliRun run = Run(c.args, "env -u DISPLAY");
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.out.empty());
        ASSERT_FALSE(run.err.empty());
        // The first newline is also the last character, so the message is one finished line.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
}  // namespace tarnwick
