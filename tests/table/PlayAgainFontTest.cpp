#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "table/art/DigitArt.h"

namespace tarnwick {
namespace {

using Signature = std::vector<std::vector<std::int32_t>>;  // run lengths, row by row

// The run lengths of a digit as the text reader cuts it: one blank column each side.
Signature SignatureOf(std::span<const std::string_view> rows) {
    Signature signature;
    for (const std::string_view row : rows) {
        std::string padded(1, '.');
        padded.append(row);
        padded.push_back('.');
        std::vector<std::int32_t> runs;
        std::int32_t length = 1;
        for (std::size_t i = 1; i < padded.size(); ++i) {
            if (padded[i] == padded[i - 1]) {
                ++length;
            } else {
                runs.push_back(length);
                length = 1;
            }
        }
        runs.push_back(length);
        signature.push_back(runs);
    }
    return signature;
}

// The reader's rule: same run count in every row, at most 2 runs off by more than 2.
bool Confusable(const Signature& a, const Signature& b) {
    if (a.size() != b.size()) {
        return false;
    }
    std::int32_t errors = 0;
    for (std::size_t row = 0; row < a.size(); ++row) {
        if (a[row].size() != b[row].size()) {
            return false;
        }
        for (std::size_t run = 0; run < a[row].size(); ++run) {
            errors += std::abs(a[row][run] - b[row][run]) > 2;
        }
    }
    return errors <= 2;
}

TEST(PlayAgainFont, SevenOfTheThirteenRowFontHasTheKnownSignature) {
    const Signature expected = {{1, 7, 1}, {1, 7, 1}, {7, 1, 1}, {6, 1, 2}, {5, 2, 2},
                                {5, 1, 3}, {5, 1, 3}, {4, 1, 4}, {4, 1, 4}, {4, 1, 4},
                                {3, 1, 5}, {3, 1, 5}, {3, 1, 5}};
    EXPECT_EQ(SignatureOf(PlayAgainDigitRows(PlayAgainFont::Rows13, 7)), expected);
}

TEST(PlayAgainFont, EveryDigitIsOneFullHeightShapeTheReaderCannotConfuse) {
    for (const PlayAgainFont font :
         {PlayAgainFont::Rows13, PlayAgainFont::Rows10, PlayAgainFont::Rows9}) {
        for (std::int32_t digit = 0; digit < 10; ++digit) {
            SCOPED_TRACE(std::to_string(static_cast<int>(font)) + " digit " +
                         std::to_string(digit));
            const auto rows = PlayAgainDigitRows(font, digit);
            // Ink in the top and bottom rows and in every column: the reader cuts glyphs at
            // blank columns and trims blank rows.
            EXPECT_NE(rows.front().find('#'), std::string_view::npos);
            EXPECT_NE(rows.back().find('#'), std::string_view::npos);
            for (std::size_t column = 0; column < rows[0].size(); ++column) {
                bool ink = false;
                for (const std::string_view row : rows) {
                    ink = ink || row[column] == '#';
                }
                EXPECT_TRUE(ink) << "blank column " << column;
            }
            for (std::int32_t other = 0; other < 10; ++other) {
                if (other != digit) {
                    EXPECT_FALSE(
                        Confusable(SignatureOf(rows), SignatureOf(PlayAgainDigitRows(font, other))))
                        << "confused with " << other;
                }
            }
        }
    }
}

}  // namespace
}  // namespace tarnwick
