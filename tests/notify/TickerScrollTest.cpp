#include <gtest/gtest.h>

#include <string>

#include "notify/TickerScroll.h"

namespace tarnwick {
namespace {

using std::chrono::milliseconds;

std::string Narrow(const std::u32string& text) {
    return {text.begin(), text.end()};
}

TEST(TickerScrollTest, ALongTextMovesOneCharacterAStepAndWrapsRound) {
    struct Case {
        std::size_t firstIndex;
        milliseconds elapsed;
        std::size_t index;
        const char* shown;
    };
    // Four of the eight characters fit in the strip.
    for (const Case& c : {
             Case{0, milliseconds{0}, 0, "ABCDEFGH"},
             Case{0, milliseconds{149}, 0, "ABCDEFGH"},
             Case{0, milliseconds{150}, 1, "BCDEFGH"},
             Case{0, milliseconds{4 * 150}, 4, "EFGH"},
             // Once fewer characters than fit are left, the text follows its end again.
             Case{0, milliseconds{5 * 150}, 5, "FGH ... ABCDEFGH"},
             Case{0, milliseconds{7 * 150 + 149}, 7, "H ... ABCDEFGH"},
             Case{0, milliseconds{8 * 150}, 0, "ABCDEFGH"},
             Case{0, milliseconds{81 * 150}, 1, "BCDEFGH"},
             // A text taken over at a character goes on from it.
             Case{6, milliseconds{0}, 6, "GH ... ABCDEFGH"},
             Case{6, milliseconds{2 * 150}, 0, "ABCDEFGH"},
             // A character beyond the text starts it afresh.
             Case{8, milliseconds{150}, 1, "BCDEFGH"},
             Case{0, milliseconds{-500}, 0, "ABCDEFGH"},
         }) {
        const TickerFrame frame = TickerFrameAt(U"ABCDEFGH", 4, c.firstIndex, c.elapsed, 100);
        EXPECT_EQ(frame.index, c.index) << c.firstIndex << " " << c.elapsed.count();
        EXPECT_EQ(Narrow(frame.shown), c.shown) << c.firstIndex << " " << c.elapsed.count();
    }
}

TEST(TickerScrollTest, ATextThatFitsStandsStill) {
    for (const milliseconds elapsed : {milliseconds{0}, milliseconds{150}, milliseconds{99'000}}) {
        EXPECT_EQ(TickerFrameAt(U"ABC", 3, 0, elapsed, 100), (TickerFrame{0, U"ABC"}));
        EXPECT_EQ(TickerFrameAt(U"ABC", 9, 2, elapsed, 100), (TickerFrame{0, U"ABC"}));
    }
    EXPECT_EQ(TickerFrameAt(U"", 0, 0, milliseconds{150}, 100), (TickerFrame{0, U""}));
}

TEST(TickerScrollTest, NoMoreCharactersThanTheStripCanShow) {
    EXPECT_EQ(Narrow(TickerFrameAt(U"ABCDEFGH", 4, 0, milliseconds{150}, 3).shown), "BCD");
    EXPECT_EQ(Narrow(TickerFrameAt(U"ABCDEFGH", 4, 0, milliseconds{6 * 150}, 6).shown), "GH ...");
    EXPECT_EQ(Narrow(TickerFrameAt(U"ABCDEFGH", 4, 0, milliseconds{7 * 150}, 8).shown), "H ... AB");
    EXPECT_EQ(TickerFrameAt(U"ABCDEFGH", 4, 3, milliseconds{0}, 0), (TickerFrame{3, U""}));
}

// A changed text goes on from the old text's character at the strip's left edge; with no
// old text, from the start.
TEST(TickerScrollTest, AChangedTextGoesOnWhereTheOldOneStood) {
    EXPECT_EQ(ContinueIndex(U"ABCDEFGH", 4, 0, milliseconds{3 * 150}), 3u);
    EXPECT_EQ(ContinueIndex(U"ABCDEFGH", 4, 6, milliseconds{2 * 150}), 0u);
    EXPECT_EQ(ContinueIndex(U"ABC", 3, 0, milliseconds{900}), 0u);
    EXPECT_EQ(ContinueIndex(U"", 0, 5, milliseconds{900}), 0u);
}

}  // namespace
}  // namespace tarnwick
