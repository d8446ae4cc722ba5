/*
 * Checks the practice table's command line at two levels. The first two tests call
 * ParseTableOptions directly and look at the parsed fields or the exact error text. The last one
 * starts the built program and checks what reaches the user: help and version with status 0,
 * refusals with status 2 and the program's name before the message. A change to an option's
 * wording therefore has to be made here as well as in the parser.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ProjectVersion.h"
#include "tests/tools/CliTestSupport.h"
#include "tools/table/TableOptions.h"

namespace tarnwick {
namespace {

TEST(TableOptionsTest, DefaultsAndEveryOption) {
    // An empty argument list is valid and gives the defaults, which later cases differ from so
    // that a parsed value can't be mistaken for one.
    const auto defaults = ParseTableOptions({});
    ASSERT_TRUE(defaults) << defaults.ErrorText();
    const TableOptions& plain = *defaults;
    EXPECT_EQ(plain.settings.seed, 1u);
    EXPECT_FALSE(plain.settings.layout.has_value());
    EXPECT_EQ(plain.title, "Golf Solitaire - Practice Table");
    EXPECT_TRUE(plain.resultsFile.empty());
    EXPECT_FALSE(plain.help);
    EXPECT_FALSE(plain.serve);
    EXPECT_EQ(plain.port, 8631);
    EXPECT_TRUE(plain.truthFile.empty());

    // The seed is 2^64 - 1, the largest an unsigned 64-bit number holds. The refusals below use
    // the next number up, so the two tests together pin the limit.
    const auto parsed =
        ParseTableOptions({"--seed", "18446744073709551615", "--layout", "pyramid", "--title",
                           "My table", "--results", "out/games.jsonl", "--help"});
    ASSERT_TRUE(parsed) << parsed.ErrorText();
    const TableOptions& options = *parsed;
    EXPECT_EQ(options.settings.seed, 18446744073709551615u);
    EXPECT_EQ(options.settings.layout, TableLayout::Pyramid);
    EXPECT_EQ(options.title, "My table");
    EXPECT_EQ(options.resultsFile, "out/games.jsonl");
    EXPECT_TRUE(options.help);
    EXPECT_FALSE(options.version);
    const auto version = ParseTableOptions({"--version"});
    ASSERT_TRUE(version) << version.ErrorText();
    EXPECT_TRUE(version->version);

    // Port 0 is accepted and kept as 0, not replaced by the default 8631. --port stands before
    // --serve here, so the check that ties them together can't depend on their order.
    const auto served = ParseTableOptions(
        {"--port", "0", "--serve", "--truth", "out/truth.json", "--results", "games.jsonl"});
    ASSERT_TRUE(served) << served.ErrorText();
    const TableOptions& page = *served;
    EXPECT_TRUE(page.serve);
    EXPECT_EQ(page.port, 0);
    EXPECT_EQ(page.truthFile, "out/truth.json");
    EXPECT_EQ(page.resultsFile, "games.jsonl");
    EXPECT_FALSE(page.smooth);
    const auto smoothed = ParseTableOptions({"--serve", "--smooth"});
    ASSERT_TRUE(smoothed) << smoothed.ErrorText();
    EXPECT_TRUE(smoothed->smooth);
    // --truth works without --serve, unlike --port and --smooth.
    const auto window = ParseTableOptions({"--truth", "t.json"});
    ASSERT_TRUE(window) << window.ErrorText();
    EXPECT_EQ(window->truthFile, "t.json");
}

TEST(TableOptionsTest, BadOptionsSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Numbers are refused just past their range (65536 for a port) and when text trails them
    // (12abc), rather than being cut down or read in part. An empty file name counts as a wrong
    // value, not a missing one. The last three cases use options that are valid in themselves but
    // don't fit the mode chosen.
    const Case cases[] = {
        {{"--speed", "5"}, "unknown option --speed (try --help)"},
        {{"extra"}, "unexpected argument extra (try --help)"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "-1"}, "--seed must be a whole number of 0 or more"},
        {{"--seed", "18446744073709551616"}, "--seed must be a whole number of 0 or more"},
        {{"--seed", "12abc"}, "--seed must be a whole number of 0 or more"},
        {{"--layout", "spiral"}, "--layout must be columns, pyramid, mixed or alternate"},
        {{"--title"}, "--title needs a value"},
        {{"--results", ""}, "--results needs a file name"},
        {{"--serve", "--port", "65536"}, "--port must be a whole number from 0 to 65535"},
        {{"--serve", "--port", "-1"}, "--port must be a whole number from 0 to 65535"},
        {{"--serve", "--truth", ""}, "--truth needs a file name"},
        {{"--port", "8000"}, "--port and --smooth are for --serve"},
        {{"--smooth"}, "--port and --smooth are for --serve"},
        {{"--serve", "--title", "T"}, "--title is the window's; the page names the game itself"},
    };
    // Each case needs at least one argument, since the first one labels its failures.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        const auto parsed = ParseTableOptions(c.args);
        ASSERT_FALSE(parsed);
        EXPECT_EQ(parsed.ErrorText(), c.error);
    }
}

// The program refuses bad input before it opens a window, so these runs need no display.
class TableProgramTest : public test::CliTest {};

TEST_F(TableProgramTest, HelpAndRefusalsAsAUserSeesThem) {
    const test::CliRun help = RunProgram(TARNWICK_TABLE_PATH, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out, TableHelp());
    EXPECT_TRUE(help.out.starts_with("usage: tarnwick-table [OPTIONS]\n")) << help.out;
    // getline drops the newline, so the limit of 80 applies to the text of the line alone.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }

    const test::CliRun version = RunProgram(TARNWICK_TABLE_PATH, "--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "tarnwick-table " + std::string(ProjectVersion) + "\n");

    const test::CliRun bad = RunProgram(TARNWICK_TABLE_PATH, "--layout spiral");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err, "tarnwick-table: --layout must be columns, pyramid, mixed or alternate\n");

    // The parent folder doesn't exist, so opening the file must fail. The quotes keep the path one
    // argument and are gone by the time the program repeats it in its message.
    const std::string unwritable = (dir / "no-such-folder" / "games.jsonl").string();
    const test::CliRun results = RunProgram(TARNWICK_TABLE_PATH, "--results '" + unwritable + "'");
    EXPECT_EQ(results.status, 2);
    EXPECT_EQ(results.err, "tarnwick-table: can't open the results file " + unwritable +
                               ": No such file or directory\n");
}

}  // namespace
}  // namespace tarnwick
