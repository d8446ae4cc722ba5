/*
 * Checks the colour comparisons: a distance test over the whole colour, a per-channel test, and
 * the integer limit that stands in for the distance test. The cases sit on either side of each
 * bound, so a change from inclusive to exclusive shows up. The limit is compared with the square
 * root for every squared distance that two colours can have.
 */
#include "image/Colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tarnwick {
namespace {

TEST(ColourTest, ColoursAreSimilarUpToAndIncludingTheTolerance) {
    struct Case {
        COLORREF a;
        COLORREF b;
        double tolerance;
        bool similar;
    };
    const Case cases[] = {
        {0x000000, 0x000000, 0.0, true},
        {MakeColour(3, 4, 0), 0x000000, 5.0, true},  // distance exactly 5
        {MakeColour(3, 4, 0), 0x000000, 4.99, false},
        {MakeColour(0, 0, 255), MakeColour(0, 0, 0), 255.0, true},  // blue alone counts
        {0xFFFFFF, 0x000000, 441.0, false},                         // 441.67...
        {0xFFFFFF, 0x000000, 442.0, true},
        {0x000000, 0x000000, -1.0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ColoursSimilar(c.a, c.b, c.tolerance), c.similar)
            << std::hex << c.a << " " << c.b << " " << c.tolerance;
    }
}

// The squared limit used for speed must give the floating-point test's answer for every
// possible squared distance, including the awkward tolerances.
TEST(ColourTest, SquaredLimitAgreesWithTheDistanceTestEverywhere) {
    const double tolerances[] = {0.0,
                                 0.5,
                                 1.0,
                                 28.0,
                                 75.0,
                                 128.0,
                                 28.01,
                                 99.99,
                                 441.67,
                                 441.68,
                                 1e300,
                                 -3.0,
                                 std::numeric_limits<double>::quiet_NaN()};
    for (const double tolerance : tolerances) {
        // A negative or NaN tolerance makes every comparison below false, so the limit must come
        // out under 0, or a squared distance of 0 would pass. For 28.01 it must be 784, as 28.01
        // squared is about 784.56.
        const std::int32_t limit = SquaredToleranceLimit(tolerance);
        // The end value 195075 is the squared distance from black to white, the largest there is.
        // Its root, about 441.673, lies between the tolerances 441.67 and 441.68.
        for (std::int32_t squared = 0; squared <= 3 * 255 * 255; ++squared) {
            const bool similar = std::sqrt(static_cast<double>(squared)) <= tolerance;
            ASSERT_EQ(squared <= limit, similar) << tolerance << " at " << squared;
        }
    }
}

TEST(ColourTest, ChannelsWithinBoundsEachChannelWithTheBoundIncluded) {
    struct Case {
        COLORREF pixel;
        std::int32_t tolerance;
        bool within;
    };
    const COLORREF BaseColour = MakeColour(100, 0, 255);
    const Case cases[] = {
        {BaseColour, 0, true},
        {MakeColour(90, 10, 245), 10, true},
        {MakeColour(89, 0, 255), 10, false},
        {MakeColour(100, 11, 255), 10, false},
        {MakeColour(100, 0, 244), 10, false},
        {MakeColour(0, 255, 0), 254, false},
        {MakeColour(0, 255, 0), 255, true},
        {MakeColour(0, 255, 0), 2147483647, true},
        {BaseColour, -1, false},
    };
    for (const Case& c : cases) {
        // The function takes the pixel as bytes with blue first, not as a COLORREF, so the
        // channels are laid out in that order here.
        const std::uint8_t bgr[3] = {BlueOf(c.pixel), GreenOf(c.pixel), RedOf(c.pixel)};
        EXPECT_EQ(ChannelsWithin(bgr, BaseColour, c.tolerance), c.within)
            << std::hex << c.pixel << std::dec << " within " << c.tolerance;
    }
}

}  // namespace
}  // namespace tarnwick
