/*
 * Checks the parser that turns ticker text into entries of five lines each: start, end, duration,
 * keyword and text. Every case passes a whole file as a string and compares the complete list of
 * entries, so an extra or a missing entry fails as well. One table covers the accepted spellings,
 * the other damaged fields and the point at which parsing stops.
 */
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "notify/TickerFile.h"

namespace tarnwick {

// gtest finds PrintTo through the namespace of the printed type, so both overloads must stand
// outside the unnamed namespace. Without them a failed comparison would not show the entries in
// this readable form.
void PrintTo(const TickerTime& time, std::ostream* out) {
    *out << time.month << "/" << time.day << "/" << time.year << " " << time.hour << ":"
         << time.minute;
}

void PrintTo(const TickerEntry& entry, std::ostream* out) {
    PrintTo(entry.start, out);
    *out << " - ";
    PrintTo(entry.end, out);
    *out << " for " << entry.duration << " s [" << entry.keyword << "] " << entry.text;
}

namespace {

std::vector<TickerEntry> Parse(const std::string& text) {
    std::vector<TickerEntry> entries;
    ParseTickerFile(text, entries);
    return entries;
}

TickerEntry Entry(TickerTime start, TickerTime end, std::int32_t duration, std::string keyword,
                  std::string text) {
    return {start, end, duration, std::move(keyword), std::move(text)};
}

// The fields run year, month, day, hour, minute, while the file writes month/day/year.
constexpr TickerTime Christmas9 = {2019, 12, 24, 9, 0};
constexpr TickerTime NewYear2359 = {2020, 1, 2, 23, 59};

TEST(TickerFileTest, ReadsEntriesOfFiveLines) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<TickerEntry> entries;
    };
    const TickerEntry news =
        Entry(Christmas9, NewYear2359, 600, "RERUZIDAVODOV", "one line of news");
    const std::string newsLines =
        "12/24/2019 9:00 AM\n1/2/2020 11:59 PM\n600\nRERUZIDAVODOV\none line of news\n";
    // A run of line ends counts as one separator, so blank lines never shift the five-line
    // grouping, and the last line needs no line end. The date is split from the time at the first
    // blank, or at the first '-' if the line has no blank. In "12/24/2019-9:00 AM" the blank
    // stands before AM, so only "AM" is read as the time and the result is 0:00. An hour of 12
    // becomes 0 before noon and stays 12 after it.
    for (const Case& c : {
             Case{"the example entry", newsLines, {news}},
             Case{"CR LF line ends",
                  "12/24/2019 9:00 AM\r\n1/2/2020 11:59 PM\r\n600\r\nRERUZIDAVODOV\r\none line "
                  "of news\r\n",
                  {news}},
             Case{"CR alone and blank lines between",
                  "\r\n\n12/24/2019 9:00 AM\r\r1/2/2020 11:59 PM\n\n\n600\r\n\r\nRERUZIDAVODOV"
                  "\n\r\none line of news",
                  {news}},
             Case{"two entries", newsLines + newsLines, {news, news}},
             Case{"nine lines: the incomplete second entry is dropped",
                  newsLines + "1/1/2020 1:00 AM\n1/1/2021 1:00 AM\n5\nPOGO\n",
                  {news}},
             Case{"12:30 AM is half past midnight, 12:30 PM half past noon, 1:05 PM 13:05",
                  "1/1/2020 12:30 AM\n1/1/2020 12:30 PM\n1\nALL\nt\n"
                  "1/1/2020 1:05 PM\n1/1/2020 12:00 AM\n1\nALL\nt\n",
                  {Entry({2020, 1, 1, 0, 30}, {2020, 1, 1, 12, 30}, 1, "ALL", "t"),
                   Entry({2020, 1, 1, 13, 5}, {2020, 1, 1, 0, 0}, 1, "ALL", "t")}},
             Case{"a '-' stands for the blank, and blanks and '-' before the time are skipped",
                  "12/24/2019-9:00AM\n1/2/2020 - -11:59 PM\n600\nRERUZIDAVODOV\none line of "
                  "news\n",
                  {news}},
             Case{"the first blank, where there is one, comes before the time",
                  "12/24/2019-9:00 AM\n1/2/2020 11:59 PM\n600\nRERUZIDAVODOV\none line of news\n",
                  {Entry({2019, 12, 24, 0, 0}, NewYear2359, 600, "RERUZIDAVODOV",
                         "one line of news")}},
             Case{"keyword and text are whole lines, blanks included",
                  "1/1/2020 1:00 AM\n1/1/2020 1:00 AM\n7\n POGO \n  a  b  \n",
                  {Entry({2020, 1, 1, 1, 0}, {2020, 1, 1, 1, 0}, 7, " POGO ", "  a  b  ")}},
             Case{"an empty file", "", {}},
             Case{"line ends only", "\r\n\r\n\n\r", {}},
         }) {
        EXPECT_EQ(Parse(c.file), c.entries) << c.what;
    }
}

TEST(TickerFileTest, DamagedFieldsReadAsZeroAndDamagedDatesEndTheFile) {
    struct Case {
        const char* what;
        std::string file;
        std::vector<TickerEntry> entries;
    };
    // Begins with a line end, so a case only has to put its start date in front to get a full
    // entry.
    const std::string tail = "\n1/2/2020 11:59 PM\n600\nPOGO\nx\n";
    const TickerTime end = NewYear2359;
    // A date is read from left to right and stops at the first part that is not a number:
    // "12/x/2020" keeps month 12 and leaves day and year at 0. Numbers beyond 32 bits stay at the
    // nearest limit, and adding 12 for PM must not push the hour past it. A line without a
    // separator before the time ends the parsing for good: in the three-entry case the third entry
    // is well formed but is not read, and the unfinished second one is dropped.
    for (const Case& c : {
             Case{"a date without digits",
                  "ab/cd/ef 9:00 AM" + tail,
                  {Entry({0, 0, 0, 9, 0}, end, 600, "POGO", "x")}},
             Case{"a date that breaks off: later fields are 0",
                  "12/x/2020 9 PM" + tail,
                  {Entry({0, 12, 0, 21, 0}, end, 600, "POGO", "x")}},
             Case{"a time without digits",
                  "12/24/2019 noon" + tail,
                  {Entry({2019, 12, 24, 0, 0}, end, 600, "POGO", "x")}},
             Case{"numbers beyond 32 bits stick at the limit",
                  "99999999999/1/-99999999999 1:99999999999 AM" + tail,
                  {Entry({std::numeric_limits<std::int32_t>::min(),
                          std::numeric_limits<std::int32_t>::max(), 1, 1,
                          std::numeric_limits<std::int32_t>::max()},
                         end, 600, "POGO", "x")}},
             Case{"an afternoon hour beyond 32 bits",
                  "12/24/2019 99999999999:00 PM" + tail,
                  {Entry({2019, 12, 24, std::numeric_limits<std::int32_t>::max(), 0}, end, 600,
                         "POGO", "x")}},
             Case{"a duration that is not a number",
                  "12/24/2019 9:00 AM\n1/2/2020 11:59 PM\nsoon\nPOGO\nx",
                  {Entry(Christmas9, end, 0, "POGO", "x")}},
             Case{"a duration with blanks, sign and trailing text",
                  "12/24/2019 9:00 AM\n1/2/2020 11:59 PM\n -42s\nPOGO\nx",
                  {Entry(Christmas9, end, -42, "POGO", "x")}},
             Case{"a date line with neither blank nor '-' ends the file; earlier entries stand",
                  "12/24/2019 9:00 AM" + tail + "12/24/2019" + tail + "12/24/2019 9:00 AM" + tail,
                  {Entry(Christmas9, end, 600, "POGO", "x")}},
             Case{"an end date line can end the file too",
                  "12/24/2019 9:00 AM\n1/2/2020\n600\nPOGO\nx\n",
                  {}},
         }) {
        // The label is needed in the message because all cases share this one line.
        EXPECT_EQ(Parse(c.file), c.entries) << c.what;
    }
}

}  // namespace
}  // namespace tarnwick
