#include "image/ColourPresence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "image/ImageSearch.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

// The presence check rules a picture out only when no search could find it: every picture
// that FindSubImage finds, within the same tolerance, must still be allowed.
TEST(ColourPresenceTest, NeverRulesOutAPictureTheSearchFinds) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    for (const std::int32_t tolerance : {0, 1, 7, 8, 25, 35, 90}) {
        SCOPED_TRACE(tolerance);
        PixelBuffer big;
        big.Resize(40, 30);
        for (std::uint8_t& value : big.bytes) {
            value = static_cast<std::uint8_t>(byte(random));
        }
        // The small picture is a piece of the big one with every channel moved by up to the
        // tolerance, across bin edges.
        PixelBuffer small = GrabRegion(big, {10, 5, 16, 11});
        std::uniform_int_distribution<int> shift(-tolerance, tolerance);
        for (std::uint8_t& value : small.bytes) {
            value = static_cast<std::uint8_t>(std::clamp(value + shift(random), 0, 255));
        }
        ASSERT_TRUE(FindSubImage(big, small, tolerance).has_value());
        EXPECT_TRUE(ColourPresence(big, {0, 0, big.width, big.height})
                        .MayHoldEveryColourOf(small, tolerance));
    }
}

TEST(ColourPresenceTest, RulesOutColoursAbsentFromTheArea) {
    PixelBuffer picture;
    picture.Resize(8, 8);
    PutPixel(picture, 6, 6, MakeColour(200, 40, 40));
    const std::uint8_t red[3] = {40, 40, 200};  // blue, green, red
    const std::uint8_t farRed[3] = {40, 40, 150};
    const struct {
        const char* name;
        Rect area;
        const std::uint8_t* colour;
        std::int32_t tolerance;
        bool mayHold;
    } cases[] = {
        {"present", {0, 0, 8, 8}, red, 0, true},
        {"present within tolerance", {0, 0, 8, 8}, farRed, 50, true},
        {"too far for the tolerance", {0, 0, 8, 8}, farRed, 20, false},
        {"outside the area", {0, 0, 6, 8}, red, 25, false},
        {"area reaching past the picture", {-5, -5, 100, 100}, red, 0, true},
        {"negative tolerance", {0, 0, 8, 8}, red, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ColourPresence(picture, c.area).MayHoldColourNear(c.colour, c.tolerance),
                  c.mayHold);
    }
}

}  // namespace
}  // namespace tarnwick
