#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "tests/recognition/ReaderFixture.h"

namespace tarnwick {
namespace {

constexpr std::int32_t kX = 428;
constexpr std::int32_t kY = 319;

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
    const Case cases[] = {
        {"nothing", {}, 0},
        {"-12", {{minus, kX}, {one, kX + 6}, {two, kX + 11}}, -12},
        {"minus after a digit is not read", {{one, kX}, {minus, kX + 5}, {two, kX + 11}}, 12},
        {"second set",
         {{BitmapIds::DigitSecondBase + 7, kX + 3}, {BitmapIds::DigitBase + 0, kX + 9}},
         70},
        {"the next digit is looked for 5 columns on", {{one, kX}, {two, kX + 4}}, 1},
        {"a digit 49 columns on is read", {{two, kX + 49}}, 2},
        {"one 50 columns on is not", {{two, kX + 50}}, 0},
    };
    for (const Case& number : cases) {
        SCOPED_TRACE(number.name);
        PixelBuffer area = SolidPicture(570, 380, test::kDigitGround);
        for (const auto& [id, x] : number.glyphs) {
            test::PaintPicture(area, test::DigitPicture(id), x, kY);
        }
        EXPECT_EQ(board->Reader().Digits().ReadNumber(test::ToImage(area), kX, kY), number.value);
    }
}

}  // namespace
}  // namespace tarnwick
