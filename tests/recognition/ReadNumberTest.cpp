/*
 * Checks how a number is put together from digit templates found along one line of the picture.
 * Each case paints its glyphs on a plain ground and reads from a fixed starting point, so the
 * columns in the table show where the scan looks and where it stops.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/recognition/ReaderFixture.h"

namespace tarnwick {
namespace {

constexpr std::int32_t ScoreX = 428;
constexpr std::int32_t ScoreY = 319;

class ReadNumberTest : public test::ReaderFixture {};

TEST_F(ReadNumberTest, ReadsDigitsOfBothSetsAndALeadingMinus) {
    using Glyphs = std::vector<std::pair<std::uint16_t, std::int32_t>>;  // bitmap, column
    struct Case {
        const char* name;
        Glyphs glyphs;
        std::int32_t value;
    };
    const std::uint16_t one = BitmapIds::DigitBase + 1;
    const std::uint16_t two = BitmapIds::DigitBase + 2;
    const std::uint16_t minus = BitmapIds::MinusSign;
    // After a digit the scan goes on 5 columns further, so a 2 at column 4 is missed although the
    // two pictures, 4 columns wide, do not overlap. Starting columns 0 to 49 are covered; column
    // 50 is still well inside the picture, so it is the scan that ends there. Finding no digit
    // gives 0, the same as reading a zero.
    const Case cases[] = {
        {"nothing", {}, 0},
        {"-12", {{minus, ScoreX}, {one, ScoreX + 6}, {two, ScoreX + 11}}, -12},
        {"minus after a digit is not read",
         {{one, ScoreX}, {minus, ScoreX + 5}, {two, ScoreX + 11}},
         12},
        {"second set",
         {{BitmapIds::DigitSecondBase + 7, ScoreX + 3}, {BitmapIds::DigitBase + 0, ScoreX + 9}},
         70},
        {"the next digit is looked for 5 columns on", {{one, ScoreX}, {two, ScoreX + 4}}, 1},
        {"a digit 49 columns on is read", {{two, ScoreX + 49}}, 2},
        {"one 50 columns on is not", {{two, ScoreX + 50}}, 0},
    };
    for (const Case& number : cases) {
        SCOPED_TRACE(number.name);
        // A new picture for each case keeps earlier glyphs out of the scan.
        PixelBuffer area = SolidPicture(570, 380, test::DigitGround);
        for (const auto& [id, x] : number.glyphs) {
            test::PaintPicture(area, test::DigitPicture(id), x, ScoreY);
        }
        EXPECT_EQ(board->Reader().Digits().ReadNumber(test::ToImage(area), ScoreX, ScoreY),
                  number.value);
    }
}

}  // namespace
}  // namespace tarnwick
