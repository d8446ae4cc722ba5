/*
 * Paints a small board and compares the raw pixel bytes. One test compares a plain picture with
 * jittered ones, the other looks for the game area inside the full page at a chosen offset. Pixels
 * are four bytes wide throughout, so horizontal positions are multiplied by 4.
 */
#include "table/TablePainter.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "table/TableGeometry.h"
#include "tests/table/ArtFixture.h"

namespace tarnwick {
namespace {

TableView SomeBoard() {
    TableView view;
    view.layout = {test::MakeCard(4, true, false, 200, 197),
                   test::MakeCard(0, false, true, 300, 217)};
    view.stockLeft = 2;
    view.starCount = 1;
    return view;
}

// Walks the bytes of each row, not the pixels, over the size of a, so b must be at least as large.
// The bytes are widened to int before subtracting, which keeps negative differences for abs.
std::int32_t LargestChannelChange(const PixelBuffer& a, const PixelBuffer& b) {
    std::int32_t largest = 0;
    for (std::int32_t y = 0; y < a.height; ++y) {
        for (std::int32_t x = 0; x < 4 * a.width; ++x) {
            largest = std::max(largest, std::abs(a.Row(y)[x] - b.Row(y)[x]));
        }
    }
    return largest;
}

TEST(TablePainter, JitterStaysWithinItsLevelAndRepeatsForASeed) {
    const PixelBuffer clean = TablePainter::PaintGameArea(SomeBoard());
    const PixelBuffer noisy = TablePainter::PaintGameArea(SomeBoard(), 6, 42);
    // Equality asks for two things: no channel moves by more than 6, and at least one moves by the
    // full 6.
    EXPECT_EQ(LargestChannelChange(clean, noisy), 6);
    EXPECT_EQ(noisy.bytes, TablePainter::PaintGameArea(SomeBoard(), 6, 42).bytes);
    EXPECT_NE(noisy.bytes, TablePainter::PaintGameArea(SomeBoard(), 6, 43).bytes);
    // Levels beyond a channel's range are a channel's range, centred on the colour.
    const PixelBuffer wild = TablePainter::PaintGameArea(SomeBoard(), 100000, 1);
    // Summed in 64 bits and divided as integers; the mean takes in the fourth byte of each pixel
    // as well.
    std::int64_t sum = 0;
    for (const std::uint8_t byte : wild.bytes) {
        sum += byte;
    }
    EXPECT_GT(sum / static_cast<std::int64_t>(wild.bytes.size()), 40);
}

TEST(TablePainter, PageHoldsTheGameAreaAsTheAreaPainterDrawsIt) {
    PageOptions options;
    options.areaLeft = 31;
    options.areaTop = 117;
    const PixelBuffer page = TablePainter::PaintPage(SomeBoard(), options);
    const PixelBuffer area = TablePainter::PaintGameArea(SomeBoard());
    // Offset, area and margin add up to the page size; checking it first keeps the row pointers
    // below inside the page.
    ASSERT_EQ(page.width, 31 + TableGeometry::GameAreaWidth + PageMarginRight);
    ASSERT_EQ(page.height, 117 + TableGeometry::GameAreaHeight + PageMarginBottom);
    for (std::int32_t y = 0; y < area.height; ++y) {
        // Skips 117 rows down and 31 pixels, or 124 bytes, into the row.
        const std::uint8_t* row = page.Row(117 + y) + 4 * 31;
        ASSERT_TRUE(std::equal(row, row + 4 * area.width, area.Row(y))) << "row " << y;
    }
}

}  // namespace
}  // namespace tarnwick
