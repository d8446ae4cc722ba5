/*
 * Checks the pixel operations on small buffers whose results can be worked out by hand: filling,
 * copying, keyed drawing, lines, blending and cutting. The first test sends each operation over
 * the edge of one shared target, so its steps build on one another and their order matters. The
 * others cover rows with padding, the rounding of colour mixes and the exact pixels of a line.
 */
#include "platform/Raster.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/Pictures.h"

namespace tarnwick {
namespace {

constexpr COLORREF Black = MakeColour(0, 0, 0);
constexpr COLORREF White = MakeColour(255, 255, 255);
constexpr COLORREF Red = MakeColour(255, 0, 0);

TEST(RasterTest, EveryOperationClipsToTheTarget) {
    PixelBuffer target = SolidPicture(10, 10, 0);
    // The source area starts two pixels before the picture, so source pixel s lands at s - 1. The
    // last one, (5, 5), lands at (4, 4), and (5, 5) of the target stays black.
    CopyOpaque(target, -3, -3, SolidPicture(6, 6, White), {-2, -2, 9, 9});
    EXPECT_EQ(GetPixel(target, 0, 0), White);
    EXPECT_EQ(GetPixel(target, 4, 4), White);
    EXPECT_EQ(GetPixel(target, 5, 5), Black);

    // The rectangle runs far past the target; columns and rows 7 to 9 are what is left of it.
    FillRect(target, {7, 7, 27, 27}, Red);
    EXPECT_EQ(GetPixel(target, 9, 9), Red);
    EXPECT_EQ(GetPixel(target, 6, 6), Black);

    DrawLine(target, {-5, 6}, {15, 6}, White);
    for (std::int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(GetPixel(target, x, 6), White) << x;
    }

    // Keyed by its top-left pixel: only the other pixels land.
    PixelBuffer keyed = SolidPicture(4, 4, White);
    PutPixel(keyed, 0, 0, Red);
    PutPixel(keyed, 1, 2, Red);
    // Source (0, 2) lands at (8, 0) and (1, 3) at (9, 1). The two rows above them fall outside the
    // target.
    DrawTransparent(target, 8, -2, keyed);
    EXPECT_EQ(GetPixel(target, 8, 0), White);
    EXPECT_EQ(GetPixel(target, 9, 1), White);
    EXPECT_EQ(GetPixel(target, 9, 0), Black);  // under the keyed pixel (1, 2)

    // Column 10 is one past the last and -1 one before the first; both calls must do nothing.
    PlotPixel(target, 10, 0, Red);
    BlendPixel(target, -1, 3, Red, 256);
    EXPECT_EQ(PixelAt(target, 10, 0), Black) << "outside reads as black";
    EXPECT_EQ(PixelAt(target, 9, 9), Red);

    // The piece keeps its full 4 by 3 size although the target ends at 10. Its (1, 1) is target
    // (9, 9), and its (2, 1) would be (10, 9).
    const PixelBuffer piece = CutPicture(target, {8, 8, 12, 11});
    ASSERT_EQ(piece.width, 4);
    ASSERT_EQ(piece.height, 3);
    EXPECT_EQ(GetPixel(piece, 1, 1), Red);
    EXPECT_EQ(GetPixel(piece, 2, 1), Black) << "beyond the source";
}

// Rows padded beyond their pixels, as captured rows may be: every operation finds a row by
// its stride and leaves the padding alone.
TEST(RasterTest, RowsAreFoundByTheirStrideAndThePaddingIsLeftAlone) {
    constexpr std::uint8_t Padding = 0xA5;
    PixelBuffer target;
    target.width = 6;
    target.height = 5;
    // 24 bytes of pixels and 8 of padding make 32 a row. Code that stepped by the width alone
    // would put row 1 at byte 24, in the padding of row 0.
    target.stride = 4 * target.width + 8;
    target.bytes.assign(static_cast<std::size_t>(target.stride) * target.height, Padding);
    // The pixels hold the padding value too at this point, so they are made black first; the
    // oversized rectangle also tests clipping against the padding.
    FillRect(target, {-1, -1, 7, 6}, Black);

    FillRect(target, {1, 1, 3, 3}, Red);
    DrawLine(target, {0, 4}, {5, 4}, White);
    // Weight 256 is the full weight, so the pixel becomes the new colour.
    BlendPixel(target, 5, 0, White, 256);
    // Three columns from column 4 on, of which 4 and 5 fit; the third would fall into the padding.
    CopyOpaque(target, 4, 1, SolidPicture(3, 3, White), {0, 0, 3, 3});
    DrawTransparent(target, -1, 2, SolidPicture(2, 2, Red));  // all key: draws nothing

    const COLORREF expected[5][6] = {
        {Black, Black, Black, Black, Black, White}, {Black, Red, Red, Black, White, White},
        {Black, Red, Red, Black, White, White},     {Black, Black, Black, Black, White, White},
        {White, White, White, White, White, White},
    };
    for (std::int32_t y = 0; y < target.height; ++y) {
        for (std::int32_t x = 0; x < target.width; ++x) {
            EXPECT_EQ(PixelAt(target, x, y), expected[y][x]) << x << "," << y;
        }
        const std::uint8_t* padding = target.Row(y) + 4 * target.width;
        for (std::int32_t i = 0; i < target.stride - 4 * target.width; ++i) {
            EXPECT_EQ(padding[i], Padding) << "row " << y;
        }
    }
}

// The mix truncates towards zero in each channel, so going up and going down round apart;
// the practice table's art (and the templates cut from it) depends on exactly these values.
TEST(RasterTest, MixAndBlendWeighEachChannel) {
    struct Case {
        COLORREF from;
        COLORREF to;
        std::int32_t weight;
        COLORREF mixed;
    };
    // Each channel is from + (to - from) * weight / 256. Black to white at 128 adds 127.5, cut to
    // 127; white to black subtracts the same 127 and leaves 128. At weight 64, 200 to 100 gives
    // 200 - 25 = 175.
    const Case cases[] = {
        {Red, White, 0, Red},
        {Red, White, 256, White},
        {Black, White, 128, MakeColour(127, 127, 127)},
        {White, Black, 128, MakeColour(128, 128, 128)},
        {MakeColour(10, 200, 40), MakeColour(30, 100, 40), 64, MakeColour(15, 175, 40)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MixColour(c.from, c.to, c.weight), c.mixed) << c.weight;
        PixelBuffer pixel = SolidPicture(1, 1, c.from);
        // Blending into a pixel must agree with MixColour, with the pixel's present colour as the
        // starting one.
        BlendPixel(pixel, 0, 0, c.to, c.weight);
        EXPECT_EQ(GetPixel(pixel, 0, 0), c.mixed) << c.weight;
    }
}

TEST(RasterTest, LinesIncludeBothEndsInEveryDirection) {
    struct Case {
        Point from;
        Point to;
        std::int32_t pixels;
    };
    // A line has one pixel for each step along its longer axis, plus one: {0, 6} to {6, 3} takes 6
    // steps across and 3 up, so 7 pixels.
    const Case cases[] = {
        {{2, 2}, {2, 2}, 1}, {{0, 3}, {6, 3}, 7}, {{6, 3}, {0, 3}, 7}, {{1, 0}, {1, 6}, 7},
        {{0, 0}, {6, 6}, 7}, {{6, 0}, {0, 6}, 7}, {{0, 6}, {6, 3}, 7}, {{5, 6}, {2, 0}, 7},
    };
    for (const Case& c : cases) {
        PixelBuffer target = SolidPicture(7, 7, Black);
        DrawLine(target, c.from, c.to, White);
        std::int32_t lit = 0;
        // The whole picture is counted, so both a gap and a doubled pixel in the line would change
        // the number.
        for (std::int32_t y = 0; y < 7; ++y) {
            for (std::int32_t x = 0; x < 7; ++x) {
                lit += GetPixel(target, x, y) == White ? 1 : 0;
            }
        }
        EXPECT_EQ(lit, c.pixels) << c.from.x << "," << c.from.y << " to " << c.to.x << ","
                                 << c.to.y;
        EXPECT_EQ(GetPixel(target, c.from.x, c.from.y), White);
        EXPECT_EQ(GetPixel(target, c.to.x, c.to.y), White);
    }
}

}  // namespace
}  // namespace tarnwick
