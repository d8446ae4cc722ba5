/*
 * Checks the move search on small positions whose best line can be worked out by hand, then
 * against a plain enumeration of full-length lines on 300 random positions. The tests search
 * through one helper, which runs SearchLine with the engine the test was instantiated for, so the
 * same expectations bind both engines. A maximum depth of n asks for lines of exactly n + 1 plays.
 * The result counts the first plays that lead to such a line, and the line returned is the first
 * one with the greatest totals.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <tuple>

#include "game/MoveSearch.h"
#include "game/PlayRules.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

struct SearchResult {
    int result = 0;
    int lineCount = -1;  // sentinels: left unchanged when nothing is found
    int revealLineCount = -1;
    std::vector<Move> line;
};

// Every test runs on both engines: the reference and the fast one must agree everywhere.
class SearchMovesTest : public testing::TestWithParam<SearchEngine> {
  protected:
    // The incoming moves are what the line holds before the search, so a test can see whether a
    // search that finds nothing leaves them alone.
    SearchResult Search(const CardsData& state, int maxDepth, bool excludeTried = false,
                        const SearchControl& control = {}, std::vector<Move> incoming = {}) const {
        SearchResult r;
        r.line = std::move(incoming);
        const SearchCounts counts =
            SearchLine(state, r.line, maxDepth, SearchOptions{excludeTried, control, GetParam()});
        r.result = counts.result;
        // The counts are copied only when something was found; otherwise the sentinels of -1 stay
        // and a test can tell the two apart.
        if (counts.result > 0) {
            r.lineCount = counts.lineCount;
            r.revealLineCount = counts.revealLineCount;
        }
        return r;
    }
};

INSTANTIATE_TEST_SUITE_P(Engines, SearchMovesTest,
                         testing::Values(SearchEngine::Reference, SearchEngine::Fast),
                         [](const testing::TestParamInfo<SearchEngine>& info) {
                             // The name becomes part of the test name, where GoogleTest accepts
                             // only letters, digits and underscores.
                             return info.param == SearchEngine::Fast ? "Fast" : "Reference";
                         });

std::vector<std::pair<int, int>> Clicks(const std::vector<Move>& line) {
    std::vector<std::pair<int, int>> clicks;
    for (const Move& move : line) {
        clicks.emplace_back(move.clickX, move.clickY);
    }
    return clicks;
}

// Gives the click that a play of this card carries, offset from the card's own x and y: a card at
// x 100 is clicked at x 123. The offsets must match those the search puts into its moves.
std::pair<int, int> ClickOf(const CardsData& state, int row, int index) {
    const CardNode& node = *state.rows[row][index];
    return {node.x + 23, node.y + 21};
}

const std::pair<int, int> StarClick{418, 344};

TEST_P(SearchMovesTest, NoPlayGivesZeroAtEveryDepthAndChangesNothing) {
    // A free greyed card would allow a star, but there is none on the pile.
    auto state = MakePosition({{0, 100, "9b"}, {0, 200, "3r!"}, {1, 200, "D"}}, "6b");
    for (int depth = 0; depth <= 3; ++depth) {
        // The line goes in with one move already in it, which must still be its only content
        // afterwards.
        SearchResult r = Search(*state, depth, false, {}, {StockButtonMove()});
        EXPECT_EQ(r.result, 0);
        EXPECT_EQ(r.lineCount, -1);
        EXPECT_EQ(r.revealLineCount, -1);
        ASSERT_EQ(r.line.size(), 1u);
        EXPECT_EQ(r.line[0], StockButtonMove());
    }
}

TEST_P(SearchMovesTest, StarIsTheOnlyPlayWhenAFreeCardIsGreyed) {
    // The 9 does not go on a 6 and the 3 is greyed, so no card can be played and only the star
    // remains.
    auto state = MakePosition({{0, 100, "9b"}, {0, 200, "3r!"}}, "6b", 1);
    SearchResult r = Search(*state, 0);
    EXPECT_EQ(r.result, 1);
    ASSERT_EQ(r.line.size(), 1u);
    EXPECT_EQ(r.line[0], StarMove());

    // A greyed star pile cannot be spent; neither can a greyed wild card call for a star.
    state->starPile.locked = true;
    EXPECT_EQ(Search(*state, 0).result, 0);
    auto wildOnly = MakePosition({{0, 200, "W!"}}, "W", 1);
    EXPECT_EQ(Search(*wildOnly, 0).result, 0);
}

TEST_P(SearchMovesTest, SingleMoveChoiceAndTieRule) {
    struct ChoiceCase {
        const char* name;
        std::initializer_list<PlacedCard> layout;
        std::pair<int, int> chosen;  // row, index
    };
    // At depth 0 a line is a single play, so its own totals decide. In the first case the 7 frees
    // the two cards at 280 and 320 and the 5 only the one at 100. In the last, the totals are
    // equal and the 5 wins because row 0 is searched before row 2.
    const ChoiceCase cases[] = {
        {"more cards freed wins",
         {{0, 100, "5b"}, {0, 300, "7b"}, {1, 100, "9b"}, {1, 280, "9b"}, {1, 320, "9b"}},
         {0, 1}},
        {"equal totals: earliest wins",
         {{0, 100, "5b"}, {0, 300, "7b"}, {1, 100, "9b"}, {1, 300, "9b"}},
         {0, 0}},
        {"an end card beats a reveal",
         {{0, 100, "5b"}, {0, 300, "7b"}, {1, 100, "D"}, {1, 300, "11b"}},
         {0, 0}},
        {"a reveal beats a black play when ends tie",
         {{0, 100, "5b"}, {0, 300, "7b"}, {1, 100, "9b"}, {1, 300, "D"}},
         {0, 1}},
        {"a played red card decides late", {{0, 100, "5b"}, {0, 300, "7r"}}, {0, 1}},
        {"lower rows are found first", {{2, 100, "7b"}, {0, 300, "5b"}}, {0, 0}},
    };
    for (const ChoiceCase& c : cases) {
        auto state = MakePosition(c.layout, "6b");
        SearchResult r = Search(*state, 0);
        // A waste of 6 takes both the 5 and the 7, so the count is 2 whichever of them is chosen.
        EXPECT_EQ(r.result, 2) << c.name;
        EXPECT_EQ(r.lineCount, 2) << c.name;
        ASSERT_EQ(r.line.size(), 1u) << c.name;
        EXPECT_EQ(Clicks(r.line)[0], ClickOf(*state, c.chosen.first, c.chosen.second)) << c.name;
        // The cast compares only the card part of the node, which is what a move keeps.
        EXPECT_EQ(r.line[0].card,
                  static_cast<const Card&>(*state->rows[c.chosen.first][c.chosen.second]))
            << c.name;
    }
}

TEST_P(SearchMovesTest, PlayedEndBeatsRevealWhenBothFreeOne) {
    // On a waste 10 the 11 frees a black 3 and the 9 reveals a face-down card.
    auto state =
        MakePosition({{0, 100, "11b"}, {0, 300, "9b"}, {1, 100, "3b"}, {1, 300, "D"}}, "10b");
    SearchResult r = Search(*state, 0);
    ASSERT_EQ(r.result, 2);
    // Both plays free one card, so the next total decides: the 11 counts as an end and the 9 does
    // not. The reveal is compared only after that.
    EXPECT_EQ(Clicks(r.line)[0], ClickOf(*state, 0, 0));
    EXPECT_TRUE(r.line[0].playedEnd);
    // The 9 is not the chosen play, yet its line reveals a card and is counted.
    EXPECT_EQ(r.revealLineCount, 1);
}

TEST_P(SearchMovesTest, FewerStarsSpentWins) {
    // Waste 6, a greyed 7 and a free 5 with a 4 above it; one star. Depth 1: lines are
    // 5-4 (nothing spent) and star-7 / star-5 (one spent). Both free one card at most.
    auto state = MakePosition({{0, 100, "5b"}, {0, 300, "7b!"}, {1, 100, "4b"}}, "6b", 1);
    SearchResult r = Search(*state, 1);
    ASSERT_GT(r.result, 0);
    ASSERT_EQ(r.line.size(), 2u);
    // 5-4 and star-5 both free only the 4 and tie on the totals compared earlier, so the star
    // spent decides.
    EXPECT_FALSE(r.line[0].isStarMove);
    EXPECT_EQ(Clicks(r.line)[0], ClickOf(*state, 0, 0));
}

TEST_P(SearchMovesTest, PlayWithoutAFullLengthContinuationIsDropped) {
    // The 7 frees three cards but nothing follows it at depth 2; the 5 leads to 4 then 3.
    auto state = MakePosition({{0, 100, "5b"},
                               {0, 300, "7b"},
                               {1, 100, "4b"},
                               {2, 100, "3b"},
                               {1, 280, "D"},
                               {1, 320, "D"},
                               {2, 300, "D"}},
                              "6b");
    SearchResult r = Search(*state, 2);
    EXPECT_EQ(r.result, 1);
    EXPECT_EQ(r.lineCount, 1);
    ASSERT_EQ(r.line.size(), 3u);
    EXPECT_EQ(r.line[0].card.value, 5);
    EXPECT_EQ(r.line[1].card.value, 4);
    EXPECT_EQ(r.line[2].card.value, 3);
    // Depth 3 needs four plays and nothing follows the 3, so the three-play line is not returned
    // in place of a full one.
    EXPECT_EQ(Search(*state, 3).result, 0);
}

TEST_P(SearchMovesTest, CollectedStarCountsAsFreedAndAsStar) {
    // The 5 frees one card; the 7 frees a star, whose collection releases the 9 under it.
    auto state = MakePosition(
        {{0, 100, "5b"}, {0, 300, "7b"}, {1, 100, "9b"}, {1, 300, "S"}, {2, 300, "9b"}}, "6b");
    SearchResult r = Search(*state, 0);
    ASSERT_EQ(r.result, 2);
    EXPECT_EQ(Clicks(r.line)[0], ClickOf(*state, 0, 1));
    EXPECT_EQ(r.line[0].starsCollected, 1);
    // The star and the 9 released under it make two, against one card freed by the 5.
    EXPECT_EQ(r.line[0].cardsFreed, 2);
}

TEST_P(SearchMovesTest, RevealLineCountCountsLinesNotCards) {
    auto three = MakePosition({{0, 100, "5b"},
                               {0, 200, "7b"},
                               {0, 300, "5r"},
                               {1, 100, "D"},
                               {1, 200, "D"},
                               {1, 300, "D"}},
                              "6b");
    SearchResult r = Search(*three, 0);
    EXPECT_EQ(r.result, 3);
    EXPECT_EQ(r.revealLineCount, 3);

    auto one = MakePosition(
        {{0, 200, "5b"}, {1, 200, "D"}, {2, 170, "D"}, {2, 230, "D"}, {0, 400, "7b"}}, "6b");
    // Plays the 5 on a copy, since ApplyPlay changes the position and the search below needs it
    // whole. Only the row 1 card is turned up: the two in row 2 are still covered by it.
    Move probe;
    CardsData copy;
    copy.CopyFrom(*one);
    copy.ApplyPlay(copy.rows[0][0].get(), probe);
    ASSERT_EQ(probe.faceDownFreed, 1);
    r = Search(*one, 0);
    EXPECT_EQ(r.result, 2);
    // The 7 at 400 covers nothing, so of the two lines only that of the 5 reveals a card.
    EXPECT_EQ(r.revealLineCount, 1);
}

// Stands in for the record of tried moves: a move counts as tried when its click is in the list,
// whatever card it plays.
class TriedClicks : public TriedMoves {
  public:
    std::vector<std::pair<int, int>> clicks;
    // Runs at the start of each query, which lets a test count the queries or act in the middle of
    // a search.
    std::function<void()> onQuery;
    bool IsTriedMove(const Move& move) const override {
        // Calling an empty std::function throws, and most tests here set no hook.
        if (onQuery) {
            onQuery();
        }
        for (const auto& click : clicks) {
            if (click == std::pair{move.clickX, move.clickY}) {
                return true;
            }
        }
        return false;
    }
};

TEST_P(SearchMovesTest, ExcludeTriedSkipsTriedCardMovesButNotTheStar) {
    auto state = MakePosition({{0, 100, "5b"}, {0, 300, "7b"}, {0, 500, "2b!"}}, "6b", 1);
    TriedClicks tried;
    // The star's click is listed as well, so a search that applied the exclusion to stars would
    // find nothing at all.
    tried.clicks = {ClickOf(*state, 0, 0), ClickOf(*state, 0, 1), StarClick};
    // The control holds a pointer to the list, which must outlive the searches. An empty stop
    // token can never ask for a stop.
    const SearchControl control{&tried, {}};

    SearchResult excluded = Search(*state, 0, true, control);
    EXPECT_EQ(excluded.result, 1);
    ASSERT_EQ(excluded.line.size(), 1u);
    EXPECT_TRUE(excluded.line[0].isStarMove);

    SearchResult all = Search(*state, 0, false, control);
    // Without the exclusion the 5, the 7 and the star all count.
    EXPECT_EQ(all.result, 3);
}

TEST_P(SearchMovesTest, AtMostSeventyCandidatesPerLevel) {
    // 80 free black 5s in one row on a wild waste; the 75th is an 11, which would win were it
    // not past the cap.
    auto state = MakePosition({}, "W");
    // A wild waste takes all 80 cards. Index 74 is the 75th card and lies beyond the cap of 70, so
    // the search must not see the 11.
    for (int i = 0; i < 80; ++i) {
        state->AddNode(0, ParseCard(i == 74 ? "11b" : "5b", 60 * i, RowY(0)));
    }
    state->RebuildLinks();
    SearchResult r = Search(*state, 0);
    EXPECT_EQ(r.result, MaxCandidatesPerLevel);
    EXPECT_EQ(r.lineCount, MaxCandidatesPerLevel);
    ASSERT_EQ(r.line.size(), 1u);
    EXPECT_EQ(r.line[0].card.value, 5);
    // The candidates kept are equal black 5s that free nothing, so the earliest wins.
    EXPECT_EQ(r.line[0].index, 0);
}

TEST_P(SearchMovesTest, StopRequestEndsTheSearchWithNothingFound) {
    auto state = MakePosition({{0, 100, "5b"}, {1, 100, "4b"}, {2, 100, "3b"}}, "6b");
    std::stop_source stop;
    TriedClicks tried;
    int queries = 0;
    // The stop is requested from inside the second query, so the search is already under way and
    // has not yet reached a full line.
    tried.onQuery = [&] {
        if (++queries == 2) {
            stop.request_stop();
        }
    };
    const SearchControl control{&tried, stop.get_token()};
    // Exclusion is on so that the search asks about its plays; the list of clicks is empty, so
    // none is skipped.
    SearchResult r = Search(*state, 2, true, control);
    EXPECT_EQ(r.result, 0);
    EXPECT_TRUE(r.line.empty());
    EXPECT_EQ(r.lineCount, -1);
    // The count would be higher had the search asked about another play after the stop.
    EXPECT_EQ(queries, 2);

    EXPECT_EQ(Search(*state, 2).result, 1);  // the same search unstopped finds the line
}

// ---- Cross-check against a plain enumeration of every full-length line ----

using Totals = std::tuple<int, int, int, int, int, int, int, int>;

// Adds up a line in the order of importance that the search uses. Tuples compare from the first
// element on, so a later total matters only when all before it are equal.
Totals TotalsOf(const std::vector<Move>& line) {
    int freed = 0, ends = 0, revealed = 0, wilds = 0, stars = 0, reds = 0, spent = 0, red = 0;
    for (const Move& m : line) {
        freed += m.cardsFreed;
        ends += m.playedEnd;
        revealed += m.faceDownFreed;
        wilds += m.wildsFreed;
        stars += m.starsCollected;
        reds += m.playedRed;
        spent += m.starSpent;
        red += m.redFreed;
    }
    // Stars spent are negated because fewer is better while greater totals win: -0 beats -1.
    return {freed, ends, revealed, wilds, stars, reds, -spent, red};
}

// Every line of exactly `plies` plays, in the order the search meets them.
void EnumerateLines(const CardsData& state, int plies, std::vector<Move>& prefix,
                    std::vector<std::vector<Move>>& out) {
    // Only a line of the full length is stored. A position without plays ends its branch before
    // that and adds nothing.
    if (plies == 0) {
        out.push_back(prefix);
        return;
    }
    std::vector<Move> moves;
    ListPlayableMoves(state, moves);
    // A star is worth spending only while a free, face-up card is greyed, and a greyed wild card
    // does not count.
    bool someLocked = false;
    for (const auto& row : state.rows) {
        for (const auto& node : row) {
            someLocked =
                someLocked || (node->IsFree() && node->value != FaceDown && node->locked &&
                               node->value != WildCard &&
                               !(state.waste.value == WildCard && node->value == WildCard));
        }
    }
    if (someLocked && state.starCount > 0 && !state.starPile.locked) {
        // The star comes after the card plays. This order decides which of two equal lines is met
        // first, so it has to match the search.
        moves.push_back(StarMove());
    }
    for (Move move : moves) {
        // Each play gets a fresh copy, so that the plays after it start from the same position.
        CardsData next;
        next.CopyFrom(state);
        if (move.isStarMove) {
            next.UseStar();
        } else {
            // The card is read from the unchanged state, but the node to play must belong to the
            // copy. ApplyPlay also fills the totals in move, which is why the loop takes its moves
            // by value.
            move.card = *state.rows[move.row][move.index];
            next.ApplyPlay(next.rows[move.row][move.index].get(), move);
        }
        prefix.push_back(move);
        EnumerateLines(next, plies - 1, prefix, out);
        prefix.pop_back();
    }
}

// Builds 2 to 6 rows of cards with 0 to 2 stars on the pile. The values are taken straight from
// the generator, whose sequence the standard fixes, while the results of the standard
// distributions may differ between libraries. One more draw here changes every position after it.
std::unique_ptr<CardsData> RandomPosition(std::mt19937& random) {
    const char* faces[] = {"1b",  "2r",  "3b", "4r", "5b", "6r", "7b", "8r",  "9b",  "10r",
                           "11b", "12b", "T",  "W",  "S",  "D",  "D",  "5r!", "6b!", "7r!"};
    auto state = MakePosition({}, "6b", static_cast<int>(random() % 3));
    const int rows = 2 + static_cast<int>(random() % 5);
    for (int r = 0; r < rows; ++r) {
        int x = static_cast<int>(random() % 40);
        while (x < 500) {
            state->AddNode(r, ParseCard(faces[random() % std::size(faces)], x, RowY(r)));
            // Steps of at least 53 below x 500 allow at most 10 cards in a row, so 6 rows and a
            // star give no more than 61 candidates. That stays under the cap of 70, which the
            // enumeration does not apply.
            x += 53 + static_cast<int>(random() % 40);
        }
    }
    const char* wastes[] = {"2b", "5r", "6b", "8b", "10r", "12b", "W", "T"};
    // Replaces the 6 given to MakePosition, which only served to build the empty position.
    state->waste = ParseCard(wastes[random() % std::size(wastes)]);
    state->RebuildLinks();
    return state;
}

TEST_P(SearchMovesTest, AgreesWithExhaustiveEnumeration) {
    std::mt19937 random(20261212);
    int positionsWithLines = 0;
    for (int trial = 0; trial < 300; ++trial) {
        auto state = RandomPosition(random);
        // Depths 0 to 3 take turns, giving lines of one to four plays.
        const int maxDepth = trial % 4;
        std::vector<std::vector<Move>> lines;
        std::vector<Move> prefix;
        EnumerateLines(*state, maxDepth + 1, prefix, lines);

        SearchResult r = Search(*state, maxDepth);
        // Without lines there is no front to start the comparison from.
        if (lines.empty()) {
            EXPECT_EQ(r.result, 0) << "trial " << trial;
            continue;
        }
        ++positionsWithLines;
        // The best line is the first line with the greatest totals; the result counts the
        // distinct first plays of full-length lines, and the reveal count those whose own
        // best line reveals a card.
        const std::vector<Move>* best = &lines.front();
        std::vector<std::pair<int, int>> firstPlays;
        std::vector<Totals> bestPerFirstPlay;
        for (const auto& line : lines) {
            // Strictly greater, so the earliest of equal lines stays the best.
            if (TotalsOf(line) > TotalsOf(*best)) {
                best = &line;
            }
            const std::pair<int, int> first{line[0].clickX, line[0].clickY};
            // The enumeration finishes one first play before it starts the next, so lines with the
            // same first click are neighbours and comparing with the last entry is enough.
            if (firstPlays.empty() || firstPlays.back() != first) {
                firstPlays.push_back(first);
                bestPerFirstPlay.push_back(TotalsOf(line));
            } else {
                bestPerFirstPlay.back() = std::max(bestPerFirstPlay.back(), TotalsOf(line));
            }
        }
        int reveals = 0;
        for (const Totals& totals : bestPerFirstPlay) {
            // Element 2 is the count of cards revealed. A first play whose best line reveals none
            // is left out, even if a worse line of its own reveals one.
            reveals += std::get<2>(totals) > 0 ? 1 : 0;
        }
        EXPECT_EQ(r.result, static_cast<int>(firstPlays.size())) << "trial " << trial;
        EXPECT_EQ(r.lineCount, r.result) << "trial " << trial;
        EXPECT_EQ(r.revealLineCount, reveals) << "trial " << trial;
        ASSERT_EQ(r.line.size(), best->size()) << "trial " << trial;
        for (size_t m = 0; m < best->size(); ++m) {
            EXPECT_EQ(r.line[m], (*best)[m]) << "trial " << trial << " move " << m;
        }
    }
    // Trials without lines check little, so this makes sure that enough of the 300 compared a real
    // line.
    EXPECT_GT(positionsWithLines, 100);
}

}  // namespace

}  // namespace tarnwick
