/*
 * Tests the CommandLine class directly, without starting a program. Each test registers options
 * bound to its own local variables, then calls Help or Read and looks at the returned text or
 * request and at what landed in those variables. Bad input is not covered here; every Read is
 * expected to succeed.
 */
#include "tools/cli/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Compares the whole help text, so spacing, order and wrapping are all fixed by this test.
TEST(CommandLineTest, HelpShowsUsageTablesInOneColumnAndTheClosingText) {
    std::filesystem::path out;
    std::string truth;
    bool json = false;
    std::int32_t passes = 100;
    CommandLine commandLine("prog", "check", "Checks things.");
    commandLine.AddPositional("OUT.bmp", out, "the picture");
    commandLine.AddText("--truth", truth, "FILE", "the truth");
    // Requiring the option moves it into the usage line, before [OPTIONS]; its row in the table
    // stays the same.
    commandLine.Require("--truth");
    commandLine.AddNumber("--passes", passes, 1, 9, "N",
                          "read passes, a text long enough to be wrapped into the column of "
                          "the table's texts");
    commandLine.AddFlag("--json", json, "print JSON");
    commandLine.AddVersion("prog 1.0");
    commandLine.SetClosingText("Exit status 2 for bad input.");
    // Both tables share one column, set by the longest label: "--truth FILE" has 12 characters,
    // plus 2 before and 2 after, so texts start after 16. The first line of the --passes text then
    // fills exactly 80 characters, and its next word goes to a new line under the same column. The
    // -h row comes before --version although only the latter is registered here.
    EXPECT_EQ(commandLine.Help(),
              "usage: prog check --truth FILE [OPTIONS] OUT.bmp\n"
              "\n"
              "Checks things.\n"
              "\n"
              "Arguments:\n"
              "  OUT.bmp       the picture\n"
              "\n"
              "Options:\n"
              "  --truth FILE  the truth\n"
              "  --passes N    read passes, a text long enough to be wrapped into the column of\n"
              "                the table's texts\n"
              "  --json        print JSON\n"
              "  -h, --help    show this text\n"
              "  --version     show the program's version\n"
              "\n"
              "Exit status 2 for bad input.\n");
}

TEST(CommandLineTest, ReadTellsHelpAndVersionApartFromARunAndKnowsWhatWasGiven) {
    struct Case {
        std::vector<std::string> args;
        CommandRequest request;
        bool jsonGiven;
    };
    const Case cases[] = {
        {{}, CommandRequest::Run, false},
        {{"--json"}, CommandRequest::Run, true},
        {{"--json", "--help"}, CommandRequest::Help, true},
        {{"-h"}, CommandRequest::Help, false},
        {{"--version"}, CommandRequest::Version, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        bool json = false;
        // A new object and a new flag for each case, so that nothing given in one case still
        // counts in the next.
        CommandLine commandLine("prog", "", "");
        commandLine.AddFlag("--json", json, "print JSON");
        commandLine.AddVersion("prog 1.0");
        const Expected<CommandRequest> request = commandLine.Read(c.args);
        ASSERT_TRUE(request) << request.ErrorText();
        EXPECT_EQ(*request, c.request);
        // Options read before --help still count as given and still set their variable, as the
        // third case shows.
        EXPECT_EQ(commandLine.Given("--json"), c.jsonGiven);
        EXPECT_EQ(json, c.jsonGiven);
    }
}

// File names arrive as UTF-8 on every system; the path they become must name the same file,
// which on Windows means the UTF-16 spelling of those characters, not of their bytes.
TEST(CommandLineTest, FileNamesKeepEveryCharacter) {
    // The bytes are written as hex escapes so that the name does not depend on the encoding of the
    // source. Each escape must be followed by something that is not a hex digit, or it would
    // swallow it.
    const std::string name = "d\xc3\xa9j\xc3\xa0 vu \xe2\x82\xac.bmp";  // déjà vu €.bmp
    std::filesystem::path positional;
    std::filesystem::path option;
    CommandLine commandLine("prog", "", "");
    commandLine.AddFileName("--truth", option, "FILE", "the truth");
    commandLine.AddPositional("OUT.bmp", positional, "the picture");
    // The same name goes in as an option's value and as a positional, as the two are registered by
    // different calls.
    const Expected<CommandRequest> request = commandLine.Read({"--truth", name, name});
    ASSERT_TRUE(request) << request.ErrorText();
    for (const std::filesystem::path& path : {positional, option}) {
        // The way back to UTF-8 could hide a conversion that is wrong in both directions, so the
        // path is also compared with one made from a u8 literal.
        EXPECT_EQ(Utf8FromPath(path), name);
        EXPECT_TRUE(path.filename() == std::filesystem::path(u8"d\u00e9j\u00e0 vu \u20ac.bmp"));
    }
}

// The first word picks the command and all that follows is handed over as it stands, even --help,
// --version and a bare "--", for the command's own reader to deal with.
TEST(CommandLineTest, CommandsTakeTheirArgumentsUnread) {
    const TextRow commands[] = {{"search", "search"}, {"play", "play"}};
    struct Case {
        std::vector<std::string> args;
        std::string command;
        std::vector<std::string> commandArgs;
    };
    const Case cases[] = {
        {{"search", "--max-depth", "3", "p.json"}, "search", {"--max-depth", "3", "p.json"}},
        {{"search", "--help"}, "search", {"--help"}},
        {{"search", "--", "-p.json"}, "search", {"--", "-p.json"}},
        // a later word that names another command is the first one's argument
        {{"play", "search", "--version"}, "play", {"search", "--version"}},
        {{}, "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        std::string command;
        std::vector<std::string> commandArgs;
        CommandLine commandLine("prog", "", "");
        commandLine.AddCommands(commands, command, commandArgs);
        const Expected<CommandRequest> request = commandLine.Read(c.args);
        ASSERT_TRUE(request) << request.ErrorText();
        // Run in every case: --help after a command is not the program's own. No arguments at all
        // also give Run, with an empty command, so a caller has to test for that.
        EXPECT_EQ(*request, CommandRequest::Run);
        EXPECT_EQ(command, c.command);
        EXPECT_EQ(commandArgs, c.commandArgs);
    }
}

}  // namespace
}  // namespace tarnwick
