/*
 * Checks how wall-clock times turn into seconds and how a list of ticker items turns into the one
 * text that is shown. The second part rests on the first: the fixture converts its fixed noon with
 * WallClockSeconds and hands the result to BuildTickerText as the current time. An item has to
 * pass the keyword, period and duration tests together, so each test varies one of these while the
 * item's defaults satisfy the others.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "notify/TickerText.h"

namespace tarnwick {
namespace {

TEST(TickerTextTest, WallClockSecondsCountFrom1970AndCarryOverOutOfRangeFields) {
    struct Case {
        TickerTime time;
        std::int64_t seconds;
    };
    for (const Case& c : {
             // The first row is the zero point; one minute before it gives -60, so earlier times
             // count down below zero.
             Case{{1970, 1, 1, 0, 0}, 0},
             Case{{2000, 3, 1, 0, 0}, 951868800},
             Case{{2020, 2, 29, 13, 5}, 1582981500},
             Case{{1969, 12, 31, 23, 59}, -60},
             // Month 13 is January of the next year, month 0 the December before.
             Case{{2019, 13, 1, 0, 0}, 1577836800},
             Case{{2020, 0, 1, 0, 0}, 1575158400},
             // Day 0 is the last of the month before; minute 60 the next hour.
             Case{{2020, 3, 0, 23, 60}, 1583020800},
         }) {
        EXPECT_EQ(WallClockSeconds(c.time), c.seconds)
            << c.time.year << "-" << c.time.month << "-" << c.time.day;
    }
}

class BuildTickerTextTest : public testing::Test {
  protected:
    static constexpr TickerTime Noon = {2020, 6, 15, 12, 0};
    // The same minute as Noon, in seconds, so an item that starts or ends at Noon is tested
    // exactly on the edge of its period.
    const std::int64_t now = WallClockSeconds(Noon);

    // The defaults let an item apply at Noon: its period is the whole of 2020 and its duration 600
    // seconds.
    static TickerEntry Item(std::string keyword, std::string text, std::int32_t duration = 600,
                            TickerTime start = {2020, 1, 1, 0, 0},
                            TickerTime end = {2020, 12, 31, 23, 59}) {
        return {start, end, duration, std::move(keyword), std::move(text)};
    }

    std::string Build(const std::vector<TickerEntry>& entries, std::int32_t elapsed,
                      std::int64_t at) const {
        // BuildTickerText appends, so each call needs a fresh string; otherwise the result of an
        // earlier case would show up in this one.
        std::string text;
        BuildTickerText(entries, TickerKeywords, at, elapsed, text);
        return text;
    }
};

TEST_F(BuildTickerTextTest, ShowsTheItemsForThisProgramThatApplyNow) {
    struct Case {
        const char* what;
        std::vector<TickerEntry> entries;
        std::string text;
    };
    for (const Case& c : {
             Case{"every keyword of the list",
                  {Item("ALL", "a"), Item("RERUZIDAVODOV", "r"), Item("CARD", "c"),
                   Item("POGO", "p")},
                  "a ... r ... c ... p"},
             Case{"keywords compare exactly",
                  {Item("pogo", "x"), Item("POGO ", "y"), Item("", "z")},
                  ""},
             Case{"two items in file order",
                  {Item("POGO", "B"), Item("OTHER", "-"), Item("ALL", "A")},
                  "B ... A"},
             Case{"a start in the future", {Item("POGO", "x", 600, {2020, 6, 15, 12, 1})}, ""},
             Case{"a period that is over",
                  {Item("POGO", "x", 600, {2020, 1, 1, 0, 0}, {2020, 6, 15, 11, 59})},
                  ""},
             Case{"both ends of the period belong to it",
                  {Item("POGO", "s", 600, Noon), Item("POGO", "e", 600, {2020, 1, 1, 0, 0}, Noon)},
                  "s ... e"},
             Case{"a period whose end is before its start",
                  {Item("POGO", "x", 600, Noon, {2020, 6, 1, 0, 0})},
                  ""},
         }) {
        // With 0 seconds elapsed and durations of 600, the duration hides nothing here; the
        // keyword or the period decides.
        EXPECT_EQ(Build(c.entries, 0, now), c.text) << c.what;
    }
}

TEST_F(BuildTickerTextTest, AnItemShowsForItsDurationInSeconds) {
    const std::vector<TickerEntry> entries = {Item("POGO", "five", 5), Item("ALL", "none", 0),
                                              Item("ALL", "negative", -1)};
    // A duration of 5 covers elapsed seconds 0 to 4. Durations 0 and -1 never show, since even
    // second 0 is not below them.
    for (std::int32_t elapsed = 0; elapsed < 5; ++elapsed) {
        EXPECT_EQ(Build(entries, elapsed, now), "five") << elapsed;
    }
    EXPECT_EQ(Build(entries, 5, now), "");
}

TEST_F(BuildTickerTextTest, SecondsPastTheEndMinuteAreOutsideThePeriod) {
    const std::vector<TickerEntry> entries = {Item("POGO", "x", 600, {2020, 1, 1, 0, 0}, Noon)};
    // The end is second 0 of 12:00, so 59 seconds later is past it although a clock would still
    // read 12:00.
    EXPECT_EQ(Build(entries, 0, now + 59), "");
    EXPECT_EQ(Build(entries, 0, now), "x");
}

TEST_F(BuildTickerTextTest, AppendsToTheTextItIsGiven) {
    std::string text = "before";
    BuildTickerText(std::vector{Item("POGO", "a"), Item("ALL", "b")}, TickerKeywords, now, 0, text);
    // The separator goes between items of this call and not after text that was there before,
    // hence "beforea".
    EXPECT_EQ(text, "beforea ... b");
}

}  // namespace
}  // namespace tarnwick
