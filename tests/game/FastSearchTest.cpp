#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "game/FastSearch.h"
#include "game/GameJson.h"
#include "game/MoveSearch.h"
#include "practice/players/ModelPlayer.h"
#include "practice/players/PlayedPositions.h"
#include "practice/players/RandomPlayer.h"
#include "tests/game/PositionBuilder.h"

namespace tarnwick {

namespace {

// The size of the checks: positions per source and the work allowed per position. The
// defaults keep the suite quick; raise them for a thorough run, e.g.
//   TARNWICK_SEARCH_CHECKS=20000 TARNWICK_SEARCH_CHECK_BUDGET=2000000
long long Setting(const char* name, long long fallback) {
    const char* text = std::getenv(name);
    return text != nullptr && *text != '\0' ? std::atoll(text) : fallback;
}

const long long PositionsPerSource = Setting("TARNWICK_SEARCH_CHECKS", 40);
const long long MovesPerPosition = Setting("TARNWICK_SEARCH_CHECK_BUDGET", 1500);

// Click points already clicked in a probe. It counts the questions, which tells a check how
// many card moves the reference met.
class ClickSet : public TriedMoves {
  public:
    std::set<std::pair<int, int>> clicks;
    mutable long long questions = 0;

    bool IsTriedMove(const Move& move) const override {
        ++questions;
        return clicks.count({move.clickX, move.clickY}) > 0;
    }
};

struct Answer {
    SearchCounts counts;
    std::vector<Move> line;
};

// With a memo given, the fast engine searches with that table instead of its own.
Answer Ask(const CardsData& state, int maxDepth, SearchEngine engine, bool excludeTried,
           const TriedMoves* tried, const std::vector<Move>& incoming,
           PositionMemo* memo = nullptr) {
    Answer answer;
    answer.line = incoming;
    SearchOptions options;
    options.engine = engine;
    options.excludeTried = excludeTried;
    options.control.triedMoves = tried;
    answer.counts = memo != nullptr ? FastSearchLine(state, answer.line, maxDepth, options, *memo)
                                    : SearchLine(state, answer.line, maxDepth, options);
    return answer;
}

bool SameAnswer(const Answer& fast, const Answer& reference) {
    return fast.counts.result == reference.counts.result &&
           fast.counts.lineCount == reference.counts.lineCount &&
           fast.counts.revealLineCount == reference.counts.revealLineCount &&
           fast.line == reference.line;
}

struct Tally {
    int positions = 0;
    int searches = 0;
    int withLines = 0;  // searches that found a line
};

// Both engines on one position at every maximum depth from 0 to 8, tried moves off and on.
// A depth is searched only while the reference's search one level shallower met fewer card
// moves than the budget, which bounds the time without choosing positions by their answers.
// For the search without tried moves the reference asks a set that answers no to everything:
// that leaves its answer as it is and counts its card moves.
std::string Describe(const Answer& answer) {
    return std::to_string(answer.counts.result) + " " + std::to_string(answer.counts.lineCount) +
           " " + std::to_string(answer.counts.revealLineCount) + " " +
           MovesToJson(answer.line).dump();
}

void CompareEngines(const CardsData& state, const ClickSet& tried,
                    const std::vector<Move>& incoming, const std::string& name, Tally& tally,
                    PositionMemo* memo = nullptr) {
    ++tally.positions;
    for (int maxDepth = 0; maxDepth <= 8; ++maxDepth) {
        ClickSet nothingTried;
        const Answer reference =
            Ask(state, maxDepth, SearchEngine::Reference, true, &nothingTried, incoming);
        const Answer fast =
            Ask(state, maxDepth, SearchEngine::Fast, false, nullptr, incoming, memo);
        const Answer referenceTried =
            Ask(state, maxDepth, SearchEngine::Reference, true, &tried, incoming);
        const Answer fastTried =
            Ask(state, maxDepth, SearchEngine::Fast, true, &tried, incoming, memo);
        tally.searches += 2;
        tally.withLines += (reference.counts.result > 0) + (referenceTried.counts.result > 0);
        for (const auto& [mine, theirs, what] :
             {std::tuple{&fast, &reference, "without tried moves"},
              std::tuple{&fastTried, &referenceTried, "with tried moves"}}) {
            if (!SameAnswer(*mine, *theirs)) {
                ADD_FAILURE() << name << ", max depth " << maxDepth << ", " << what
                              << ": the engines differ\nposition: " << PositionToJson(state).dump()
                              << "\nreference " << Describe(*theirs) << "\nfast "
                              << Describe(*mine);
                return;
            }
        }
        if (nothingTried.questions >= MovesPerPosition) {
            return;
        }
    }
}

// Click points of about a third of the cards, and sometimes of the star pile.
ClickSet SomeClicks(const CardsData& state, std::mt19937& random) {
    ClickSet tried;
    for (const CardsData::Row& row : state.rows) {
        for (const auto& node : row) {
            if (random() % 3 == 0) {
                const Move move = CardMove(*node, 0, 0);
                tried.clicks.insert({move.clickX, move.clickY});
            }
        }
    }
    if (random() % 4 == 0) {
        tried.clicks.insert({StarMove().clickX, StarMove().clickY});
    }
    return tried;
}

// Now and then a line that led to the position, sometimes one that turned a card.
std::vector<Move> SomeIncomingLine(std::mt19937& random) {
    std::vector<Move> line;
    if (random() % 3 == 0) {
        line.push_back(StockButtonMove());
        line.back().faceDownFreed = static_cast<int32_t>(random() % 2);
    }
    return line;
}

// Layouts made to meet the rare rules: many wild cards, stars and greyed cards, gaps between
// rows, cards of one row closer than the reader ever sees them (so the next card of a row can
// lie under a card's right side), every kind of waste card, and links left as plays leave
// them instead of rebuilt.
std::unique_ptr<CardsData> StressPosition(std::mt19937& random) {
    const char* faces[] = {"1b",  "2r", "3b", "4r",  "5b",  "6r",  "7b",  "8r", "9b",  "10r",
                           "11b", "5r", "6b", "7r",  "T",   "W",   "W",   "S",  "S",   "S",
                           "D",   "D",  "D",  "5r!", "6b!", "7r!", "8b!", "S!", "11r!"};
    const char* wastes[] = {"1b", "2r", "5r", "6b", "7b", "10r", "11b", "12b", "T", "W", "-"};
    auto state =
        MakePosition({}, wastes[random() % std::size(wastes)], static_cast<int>(random() % 4));
    state->starPile.locked = random() % 5 == 0;
    const int rows = 1 + static_cast<int>(random() % 7);
    const int spacing = random() % 3 == 0 ? 20 : 53;
    for (int r = 0; r < rows; ++r) {
        if (r > 0 && random() % 6 == 0) {
            continue;  // a gap: an empty row
        }
        int x = static_cast<int>(random() % 60);
        while (x < 420 && state->NodeCount() < 40) {
            state->AddNode(r, ParseCard(faces[random() % std::size(faces)], x, RowY(r)));
            x += spacing + static_cast<int>(random() % 45);
        }
    }
    state->RebuildLinks();
    // Plays on the position itself leave the links as a play leaves them.
    for (int plays = static_cast<int>(random() % 3); plays > 0; --plays) {
        std::vector<CardNode*> free;
        for (auto& row : state->rows) {
            for (auto& node : row) {
                if (node->IsFree()) {
                    free.push_back(node.get());
                }
            }
        }
        if (free.empty()) {
            break;
        }
        Move ignored;
        state->ApplyPlay(free[random() % free.size()], ignored);
    }
    return state;
}

TEST(FastSearch, SameAnswersOnPositionsOfPlay) {
    std::mt19937 random(20261213);
    const PlayerMaker players[] = {
        [](std::uint64_t) { return std::make_unique<ModelPlayer>(); },
        [](std::uint64_t seed) { return std::make_unique<RandomPlayer>(seed); },
    };
    Tally tally;
    for (const PlayerMaker& player : players) {
        const auto positions =
            CollectPlayedPositions(1, static_cast<std::size_t>(PositionsPerSource), player);
        for (size_t i = 0; i < positions.size() && !HasFailure(); ++i) {
            CompareEngines(*positions[i], SomeClicks(*positions[i], random),
                           SomeIncomingLine(random), "played position " + std::to_string(i), tally);
        }
    }
    EXPECT_EQ(tally.positions, 2 * PositionsPerSource);
    // Lines of nine plays are rare in play; the shallower ones must still be found.
    EXPECT_GT(tally.withLines, tally.searches / 8);
    std::cout << "[ checked  ] " << tally.positions << " positions of play, " << tally.searches
              << " searches per engine, " << tally.withLines << " with a line\n";
}

TEST(FastSearch, SameAnswersOnStressPositions) {
    std::mt19937 random(1213);
    Tally tally;
    for (long long i = 0; i < 2 * PositionsPerSource && !HasFailure(); ++i) {
        const auto state = StressPosition(random);
        CompareEngines(*state, SomeClicks(*state, random), SomeIncomingLine(random),
                       "stress position " + std::to_string(i), tally);
    }
    EXPECT_GT(tally.withLines, tally.searches / 4);
    std::cout << "[ checked  ] " << tally.positions << " stress positions, " << tally.searches
              << " searches per engine, " << tally.withLines << " with a line\n";
}

// Two orders of play reach the same cards with the same waste card, but only the order that
// plays the 5 at x = 120 last leaves the 4 above it under a stale cover, unplayable. Answers
// shared between the two would give the order that cannot go on a fourth play.
TEST(FastSearch, PositionsThatDifferOnlyInAStaleCoverAreNotShared) {
    auto state = MakePosition(
        {{0, 120, "5b"}, {0, 300, "5b"}, {0, 400, "6b"}, {1, 100, "4b"}, {2, 95, "D"}}, "6b");
    const Answer reference = Ask(*state, 3, SearchEngine::Reference, false, nullptr, {});
    const Answer fast = Ask(*state, 3, SearchEngine::Fast, false, nullptr, {});
    ASSERT_EQ(reference.counts.result, 1);
    ASSERT_EQ(reference.line.size(), 4u);
    EXPECT_EQ(reference.line[0].card.x, 120);
    EXPECT_EQ(reference.line[3].card.value, 4);
    EXPECT_TRUE(SameAnswer(fast, reference)) << Describe(fast);
}

// A table of two entries pushes answers out all the time, so the best line is mostly read
// back by searching positions again.
TEST(FastSearch, SameAnswersWhenTheMemoKeepsAlmostNothing) {
    std::mt19937 random(404);
    PositionMemo tiny(0);
    Tally tally;
    for (long long i = 0; i < PositionsPerSource && !HasFailure(); ++i) {
        const auto state = StressPosition(random);
        CompareEngines(*state, SomeClicks(*state, random), SomeIncomingLine(random),
                       "stress position " + std::to_string(i), tally, &tiny);
    }
    EXPECT_GT(tally.withLines, tally.searches / 4);
    std::cout << "[ checked  ] " << tally.positions << " stress positions with a tiny memo, "
              << tally.searches << " searches per engine, " << tally.withLines << " with a line\n";
}

TEST(FastSearch, SameAnswersOnTheFixtures) {
    std::mt19937 random(7);
    Tally tally;
    for (const char* name :
         {"midgame", "nine_play_line", "wild_waste", "stars_and_locks", "many_wilds"}) {
        Expected<CardsData> state =
            LoadPositionFile(std::string(TARNWICK_BENCH_FIXTURES) + "/" + name + ".json");
        ASSERT_TRUE(state) << state.ErrorText();
        CompareEngines(*state, SomeClicks(*state, random), {}, name, tally);
    }
}

}  // namespace

}  // namespace tarnwick
