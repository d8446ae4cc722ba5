#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tests/tools/CliTestSupport.h"

namespace tarnwick {
namespace {

class HelpTextTest : public test::CliTest {};

// The column where the text of each row starts, in the table of commands or options (the
// lines from the first one indented by two spaces to the next empty line); npos for a
// row whose name runs into its text.
std::vector<std::size_t> TextColumns(const std::string& help) {
    std::vector<std::size_t> columns;
    std::istringstream lines(help);
    bool inTable = false;
    for (std::string line; std::getline(lines, line);) {
        const bool row = line.starts_with("  ") && line.size() > 2 && line[2] != ' ';
        inTable = (inTable && !line.empty()) || row;
        if (!inTable) {
            continue;
        }
        if (row) {
            const std::size_t gap = line.find("  ", 2);
            columns.push_back(gap == std::string::npos ? gap : line.find_first_not_of(' ', gap));
        } else {
            columns.push_back(line.find_first_not_of(' '));  // a row's text, continued
        }
    }
    return columns;
}

TEST_F(HelpTextTest, TheTextsOfCommandsAndOptionsStartInOneColumn) {
    for (const char* args : {"--help", "play --help", "read-check --help", "panel --help"}) {
        SCOPED_TRACE(args);
        const test::CliRun run = Run(args);
        ASSERT_EQ(run.status, 0);
        const std::vector<std::size_t> columns = TextColumns(run.out);
        ASSERT_GE(columns.size(), 4u) << run.out;
        for (std::size_t column : columns) {
            EXPECT_EQ(column, columns.front()) << run.out;
        }
    }
}

TEST_F(HelpTextTest, EveryHelpOpensWithItsUsageAndKeepsWithin80Columns) {
    for (const std::string command : {"", "search", "play", "read", "read-check", "render",
                                      "baselines", "panel", "glyph-table", "windows", "capture"}) {
        SCOPED_TRACE(command);
        const test::CliRun run = Run(command + " --help");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(run.out.starts_with("usage: tarnwick-cli " + command)) << run.out;
        EXPECT_NE(run.out.find("\n  -h, --help "), std::string::npos) << run.out;
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);) {
            EXPECT_LE(line.size(), 80u) << line;
        }
    }
}

}  // namespace
}  // namespace tarnwick
