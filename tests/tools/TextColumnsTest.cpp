/*
 * Checks three text helpers by direct calls: FormatColumns lays out terms and their texts,
 * WrapParagraphs wraps running text, and PadNumber aligns a number with its total. Each test walks
 * a table of named or numbered cases and compares the complete result, spaces and line ends
 * included.
 */
#include "tools/cli/TextColumns.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tarnwick {
namespace {

TEST(TextColumnsTest, PadsTermsToTheWidestAndWrapsTextsIntoTheirColumn) {
    struct Case {
        std::string name;
        std::vector<TextRow> rows;
        std::size_t width;
        std::string expected;
        // The default lets cases that do not share a column leave this out.
        std::size_t termWidth = 0;  // of other tables that share the column
    };
    // A row is two spaces, the padded term, two more spaces and the text. For --a the text starts
    // at 2 + 3 + 2 = 7, and its 23 characters end exactly at width 30. With --bb it starts at 8,
    // so 31 is full and six moves down. A term width of 6 starts the text at 10, which leaves 3 of
    // 13 columns, enough for one word.
    const Case cases[] = {
        {"terms longer than any fixed column",
         {{"read", "read a capture"}, {"read-check", "check"}, {"glyph-table", "print"}},
         80,
         "  read         read a capture\n"
         "  read-check   check\n"
         "  glyph-table  print\n"},
        {"a text that reaches the width exactly stays on one line",
         {{"--a", "one two three four five"}},
         30,
         "  --a  one two three four five\n"},
        {"a text one word too long wraps into the column",
         {{"--a", "one two three four five six"}, {"--bb", "x"}},
         31,
         "  --a   one two three four five\n"
         "        six\n"
         "  --bb  x\n"},
        {"a word wider than the column stands alone",
         {{"-x", "a verylongwordhere b"}},
         12,
         "  -x  a\n"
         "      verylongwordhere\n"
         "      b\n"},
        {"runs of spaces and a term without text",
         {{"--help", ""}, {"-v", "  loud   and  clear "}},
         80,
         "  --help\n"
         "  -v      loud and clear\n"},
        {"no rows", {}, 80, ""},
        {"the term width of a wider table moves the column",
         {{"-a", "one two"}},
         13,
         "  -a      one\n"
         "          two\n",
         6},
        {"a term wider than the given width keeps its own",
         {{"--long", "x"}},
         80,
         "  --long  x\n",
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatColumns(c.rows, c.width, c.termWidth), c.expected);
    }
}

TEST(TextColumnsTest, WrapsParagraphsAndKeepsIndentedLines) {
    struct Case {
        std::string name;
        std::string text;
        std::size_t width;
        std::string expected;
    };
    // At width 14 the first line stops at 13 characters, since adding four would make 18. Output
    // that is not empty ends with a line break even where the input has none.
    const Case cases[] = {
        {"lines of a paragraph join and wrap", "one two\nthree four five\n", 14,
         "one two three\n"
         "four five\n"},
        {"a blank line ends a paragraph", "one\n\ntwo three", 80,
         "one\n"
         "\n"
         "two three\n"},
        {"indented lines stay as they are, however long",
         "Prints:\n  {\"a\": 1,   \"b\": 2}\nand more\n", 10,
         "Prints:\n"
         "  {\"a\": 1,   \"b\": 2}\n"
         "and more\n"},
        {"nothing", "", 80, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrapParagraphs(c.text, c.width), c.expected);
    }
}

TEST(TextColumnsTest, PadsNumbersToTheWidthOfTheTotal) {
    struct Case {
        std::uint64_t number;
        std::uint64_t total;
        std::string expected;
    };
    // The width is the number of digits in the total: 100000 has six, so 7 gets five spaces in
    // front. A total of 0 counts as one digit, and the last case is the largest 64-bit value with
    // its 20 digits.
    const Case cases[] = {
        {1, 9, "1"},
        {1, 10, " 1"},
        {10, 10, "10"},
        {9, 20, " 9"},
        {7, 100000, "     7"},
        {0, 0, "0"},
        {123, 5, "123"},  // past the total: as it is
        {18446744073709551615u, 18446744073709551615u, "18446744073709551615"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.number) + " of " + std::to_string(c.total));
        EXPECT_EQ(PadNumber(c.number, c.total), c.expected);
    }
}

}  // namespace
}  // namespace tarnwick
