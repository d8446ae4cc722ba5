/*
 * Checks that text becomes a number only when the whole of it is one that fits the type and, if
 * bounds are given, lies within them; other text gives an empty optional.
 */
#include "base/ParseNumber.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace tarnwick {
namespace {

TEST(ParseNumber, TakesOnlyAWholeNumber) {
    struct Case {
        std::string_view text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"42", 42},
        {"-7", -7},
        {"0", 0},
        {"", std::nullopt},
        {" 4", std::nullopt},
        {"4 ", std::nullopt},
        {"+4", std::nullopt},
        {"4x", std::nullopt},
        {"2147483648", std::nullopt},  // one past the type's range
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumber<std::int32_t>(c.text), c.value) << "\"" << c.text << "\"";
    }
}

TEST(ParseNumber, BoundsKeepOutRangesAndNotANumber) {
    // Both bounds belong to the range: 10 passes for 1 to 10, while 11 and 0 don't.
    EXPECT_EQ(ParseNumberIn<std::int32_t>("10", 1, 10), 10);
    EXPECT_EQ(ParseNumberIn<std::int32_t>("11", 1, 10), std::nullopt);
    EXPECT_EQ(ParseNumberIn<std::int32_t>("0", 1, 10), std::nullopt);
    EXPECT_EQ(ParseNumberIn<double>("1.5", 0.25, 8.0), 1.5);
    EXPECT_EQ(ParseNumberIn<double>("inf", 0.25, 8.0), std::nullopt);
    // Ordered comparisons with NaN are false, so a check that only rejects values below or above
    // the bounds would let it through.
    EXPECT_EQ(ParseNumberIn<double>("nan", 0.25, 8.0), std::nullopt);
    EXPECT_TRUE(std::isinf(*ParseNumber<double>("inf")));  // unbounded callers see it as it is
}

}  // namespace
}  // namespace tarnwick
