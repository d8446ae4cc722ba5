/*
 * Checks how lines of JSON text become finished games: first how many records a list of lines
 * yields, then which values the fields of two good records take.
 */
#include <gtest/gtest.h>

#include "practice/DisplayTarget.h"

namespace tarnwick {
namespace {

TEST(TableResultsTest, ReadsRecordsUpToTheFirstLineThatIsNotOne) {
    const std::string good =
        R"({"game":1,"seed":7,"layout":"pyramid","won":true,"cardsCleared":28,"cardsDealt":28,)"
        R"("plays":43,"score":41,"tokens":41,"best":41})";
    // Leaves out the dealt cards and the plays, yet still counts as a record.
    const std::string noDealt =
        R"({"seed":8,"layout":"columns","won":false,"cardsCleared":9,"score":12})";
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::size_t records;
    };
    // The wrong type comes before a good line and the count is still 0, so reading stops at a bad
    // line instead of skipping it.
    const Case cases[] = {
        {"two records", {good, noDealt}, 2},
        {"a line still being written", {good, R"({"seed":9,"lay)"}, 1},
        {"a field of the wrong type",
         {R"({"seed":"x","layout":"pyramid","won":true,)"
          R"("cardsCleared":1,"score":1})",
          good},
         0},
        {"an unknown layout",
         {good, R"({"seed":1,"layout":"spiral","won":true,)"
                R"("cardsCleared":1,"score":1})"},
         1},
        {"not an object", {"[1,2]"}, 0},
        {"empty", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ParseTableResults(c.lines).size(), c.records);
    }
    // Some names differ between text and record: "won" becomes cleared and "plays" becomes
    // actions, 43 here. The fields the second line lacks read as 0.
    const std::vector<FinishedGame> games = ParseTableResults({good, noDealt});
    EXPECT_EQ(games[0].seed, 7u);
    EXPECT_EQ(games[0].layout, TableLayout::Pyramid);
    EXPECT_TRUE(games[0].cleared);
    EXPECT_EQ(games[0].cardsDealt, 28);
    EXPECT_EQ(games[0].actions, 43);
    EXPECT_EQ(games[0].score, 41);
    EXPECT_EQ(games[1].cardsDealt, 0);
    EXPECT_EQ(games[1].actions, 0);
    EXPECT_EQ(games[1].cardsCleared, 9);
}

}  // namespace
}  // namespace tarnwick
