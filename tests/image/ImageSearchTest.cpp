/*
 * Checks the searches for pictures and colours in pixel buffers, first on small drawn images and
 * then on a simulated window. Expected places follow from where a picture was pasted, usually on
 * black so that nothing around it can match. The region functions work on a capture of the window,
 * not on the live window, and take regions in the capture's coordinates. Two kinds of rectangle
 * occur: FindColourPixel leaves out the right and bottom edges, while the region functions include
 * them.
 */
#include "image/ImageSearch.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

using test::PatternBitmap;
using test::PatternColour;

constexpr COLORREF Black = 0x000000;
constexpr COLORREF White = 0xFFFFFF;

// A picture with no black pixel, unlike anything in a black image.
PixelBuffer Glyph(std::int32_t width, std::int32_t height) {
    return PatternBitmap(width, height, 1, 1);
}

void Paste(PixelBuffer& target, const PixelBuffer& picture, Point at) {
    for (std::int32_t y = 0; y < picture.height; ++y) {
        for (std::int32_t x = 0; x < picture.width; ++x) {
            PutPixel(target, at.x + x, at.y + y, GetPixel(picture, x, y));
        }
    }
}

TEST(FindSubImageTest, ReturnsTheCentreOfTheFirstMatchRoundedDown) {
    PixelBuffer big = SolidPicture(200, 200, Black);
    Paste(big, Glyph(7, 23), {40, 100});
    // In whole numbers, 40 + 7 / 2 = 43 and 100 + 23 / 2 = 111.
    EXPECT_EQ(FindSubImage(big, Glyph(7, 23), 0), (Point{43, 111}));
}

TEST(FindSubImageTest, TheTopMostThenLeftMostPlaceWins) {
    struct Case {
        Point first;
        Point second;
        Point centre;
    };
    const Case cases[] = {
        {{50, 10}, {5, 20}, {51, 11}},   // higher beats further left
        {{30, 10}, {10, 10}, {11, 11}},  // same row: further left
        {{0, 0}, {57, 37}, {1, 1}},      // the very first candidate
    };
    for (const Case& c : cases) {
        PixelBuffer big = SolidPicture(60, 40, Black);
        Paste(big, Glyph(3, 3), c.first);
        Paste(big, Glyph(3, 3), c.second);
        EXPECT_EQ(FindSubImage(big, Glyph(3, 3), 0), c.centre);
    }
}

TEST(FindSubImageTest, ToleranceAppliesToEachChannelWithItsBoundIncluded) {
    PixelBuffer small = SolidPicture(2, 2, MakeColour(100, 100, 100));
    struct Case {
        COLORREF changed;
        std::int32_t tolerance;
        bool found;
    };
    const Case cases[] = {
        {MakeColour(110, 90, 100), 10, true},
        {MakeColour(100, 100, 111), 10, false},
        {MakeColour(89, 100, 100), 10, false},
        {MakeColour(100, 100, 100), 0, true},
    };
    for (const Case& c : cases) {
        // The only candidate is the bottom-right one, which is also the last visited.
        PixelBuffer big = SolidPicture(6, 5, Black);
        Paste(big, small, {4, 3});
        // The changed pixel is the last one of the match, so a comparison that stops early would
        // miss it.
        PutPixel(big, 5, 4, c.changed);
        const std::optional<Point> found = FindSubImage(big, small, c.tolerance);
        EXPECT_EQ(found.has_value(), c.found) << std::hex << c.changed;
        if (c.found) {
            EXPECT_EQ(found, (Point{5, 4}));
        }
    }
}

TEST(FindSubImageTest, FailsForATemplateLargerOrEmpty) {
    const PixelBuffer big = SolidPicture(5, 5, Black);
    // At tolerance 255 any colour matches any other, so only the sizes can cause the refusal.
    EXPECT_FALSE(FindSubImage(big, SolidPicture(6, 1, Black), 255));
    EXPECT_FALSE(FindSubImage(big, SolidPicture(1, 6, Black), 255));
    EXPECT_FALSE(FindSubImage(big, PixelBuffer{}, 255));
}

TEST(IsolateColourTest, MakesTheImageTwoColouredInPlace) {
    PixelBuffer image = SolidPicture(3, 1, MakeColour(200, 10, 10));
    PutPixel(image, 1, 0, MakeColour(245, 245, 250));
    // Source and target are the same image, so each pixel must be read before it is overwritten.
    // The channels of 245 are exactly 10 below white and still count.
    ASSERT_TRUE(IsolateColour(image, White, Black, image, 10));
    EXPECT_EQ(GetPixel(image, 0, 0), Black);
    EXPECT_EQ(GetPixel(image, 1, 0), White);
    EXPECT_EQ(GetPixel(image, 2, 0), Black);

    PixelBuffer out;
    // False means that no pixel was near the wanted colour, as black is 255 away from white. The
    // output is still sized and filled.
    EXPECT_FALSE(IsolateColour(SolidPicture(2, 2, Black), White, Black, out, 254));
    EXPECT_EQ(out.width, 2);
    EXPECT_EQ(GetPixel(out, 1, 1), Black);
}

class FindColourPixelTest : public testing::Test {
  protected:
    FindColourPixelTest() {
        PutPixel(image, 2, 1, White);
        PutPixel(image, 1, 3, White);
        PutPixel(image, 3, 3, MakeColour(250, 250, 250));
    }

    std::optional<Point> Find(std::int32_t tolerance, Rect area, ScanDirection direction) const {
        return FindColourPixel(image, White, tolerance, area, direction);
    }

    PixelBuffer image = SolidPicture(5, 5, Black);
};

TEST_F(FindColourPixelTest, ScansRowsFromEitherEndAndEachRowFromTheLeft) {
    EXPECT_EQ(Find(0, {0, 0, 5, 5}, ScanDirection::FromTop), (Point{2, 1}));
    EXPECT_EQ(Find(0, {0, 0, 5, 5}, ScanDirection::FromBottom), (Point{1, 3}));
    // Right and bottom are exclusive.
    EXPECT_FALSE(Find(0, {0, 0, 1, 5}, ScanDirection::FromTop));
    // The rectangle covers row 2 only, between the white pixels in rows 1 and 3.
    EXPECT_FALSE(Find(0, {0, 2, 5, 3}, ScanDirection::FromBottom));
}

TEST_F(FindColourPixelTest, UsesTheToleranceAndClampsTheRectangle) {
    EXPECT_FALSE(Find(0, {3, -4, 99, 99}, ScanDirection::FromTop))
        << "exact colour only with tolerance 0";
    // The rectangle shrinks to {3, 0, 5, 5}, which holds just the near-white pixel, whose channels
    // are 5 below white.
    EXPECT_EQ(Find(5, {3, -4, 99, 99}, ScanDirection::FromTop), (Point{3, 3}));
    EXPECT_FALSE(Find(5, {5, 0, 9, 5}, ScanDirection::FromTop));
    EXPECT_FALSE(Find(5, {0, 7, 5, 9}, ScanDirection::FromTop));
    // At tolerance 5 both (1, 3) and (3, 3) match; the left one wins even when the rows are taken
    // from the bottom.
    EXPECT_EQ(Find(5, {-3, 0, 5, 5}, ScanDirection::FromBottom), (Point{1, 3}));
}

// A 300 x 200 window at (100, 50) showing the pattern, over a plain desktop.
class WindowRegionTest : public testing::Test {
  protected:
    WindowRegionTest() {
        page = std::make_shared<SimPictureContent>();
        page->AddPicture(PatternBitmap(300, 200), {0, 0});
        window = desktop.AddWindow({"page", "Page", {100, 50, 400, 250}}, page);
    }

    SimDesktop desktop{{800, 600}};
    // Shared with the window on the desktop, so a test can change what the window shows after it
    // was added.
    std::shared_ptr<SimPictureContent> page;
    WindowId window = NoWindow;
    PixelBuffer capture;
};

TEST_F(WindowRegionTest, CaptureWindowAreaIncludesTheRightAndBottomEdges) {
    ASSERT_TRUE(CaptureWindowArea(desktop, window, capture));
    // The window's rectangle is 300 x 200. Counting its right and bottom edges as pixels adds one
    // each way, and the corner pixel gained shows the desktop behind the window.
    ASSERT_EQ(capture.width, 301);
    ASSERT_EQ(capture.height, 201);
    EXPECT_EQ(GetPixel(capture, 299, 199), PatternColour(299, 199));
    EXPECT_EQ(GetPixel(capture, 300, 200), SimDesktop::DefaultBackground);

    desktop.RemoveWindow(window);
    EXPECT_FALSE(CaptureWindowArea(desktop, window, capture));
    // A failed capture must empty the buffer, or a caller could go on with the previous picture.
    EXPECT_EQ(capture.width, 0);
}

TEST_F(WindowRegionTest, GrabRegionCutsInclusiveRegionsFromTheWindowCapture) {
    ASSERT_TRUE(CaptureWindowArea(desktop, window, capture));
    page->RemovePictures();  // later grabs must not look at the live window

    const PixelBuffer grabbed = GrabRegion(capture, {10, 20, 19, 29});
    ASSERT_EQ(grabbed.width, 10);
    ASSERT_EQ(grabbed.height, 10);
    EXPECT_EQ(GetPixel(grabbed, 0, 0), PatternColour(10, 20));
    EXPECT_EQ(GetPixel(grabbed, 9, 9), PatternColour(19, 29));

    // Two columns and two rows lie outside the capture and come out black, so capture pixel (1, 1)
    // lands at (3, 3).
    const PixelBuffer corner = GrabRegion(capture, {-2, -2, 1, 1});
    ASSERT_EQ(corner.width, 4);
    EXPECT_EQ(GetPixel(corner, 0, 0), Black);
    EXPECT_EQ(GetPixel(corner, 3, 3), PatternColour(1, 1));

    // With inclusive edges the width is 9 - 10 + 1 = 0, an empty region.
    EXPECT_EQ(GrabRegion(capture, {10, 20, 9, 29}).width, 0);
}

TEST_F(WindowRegionTest, CountColourInRegionCountsInclusiveRegionsWithinTheTolerance) {
    capture = SolidPicture(20, 20, Black);
    PutPixel(capture, 5, 5, MakeColour(0x21, 0x21, 0x21));
    PutPixel(capture, 9, 9, MakeColour(0x26, 0x1C, 0x21));
    PutPixel(capture, 10, 10, MakeColour(0x21, 0x21, 0x21));
    const COLORREF Dark = 0x212121;
    // The pixel at (9, 9) is 5 above the colour in red and 5 below it in green (0x26 and 0x1C
    // against 0x21), so it counts at tolerance 5 but not at 4.
    EXPECT_EQ(CountColourInRegion(capture, Dark, {5, 5, 9, 9}, 5), 2);
    EXPECT_EQ(CountColourInRegion(capture, Dark, {5, 5, 9, 9}, 4), 1);
    EXPECT_EQ(CountColourInRegion(capture, Dark, {6, 6, 10, 10}, 5), 2);
    EXPECT_EQ(CountColourInRegion(capture, Black, {0, 0, 1, 0}, 0), 2);
}

TEST_F(WindowRegionTest, FindImageInRegionGivesTheCentreInWindowCoordinates) {
    const PixelBuffer glyph = SolidPicture(11, 11, MakeColour(255, 150, 0));
    page->AddPicture(SolidPicture(11, 11, MakeColour(250, 160, 0)), {120, 80});
    ASSERT_TRUE(CaptureWindowArea(desktop, window, capture));

    // The picture's corner (120, 80) plus 11 / 2 gives (125, 85), so the region's own corner (100,
    // 60) has been added back. Green differs by 10, hence the failure with 9 below.
    EXPECT_EQ(FindImageInRegion(capture, glyph, {100, 60, 200, 150}, 10), (Point{125, 85}));
    // The picture spans columns 120 to 130, so a region that starts at 125 cuts it.
    EXPECT_FALSE(FindImageInRegion(capture, glyph, {125, 60, 200, 150}, 10));
    EXPECT_FALSE(FindImageInRegion(capture, PixelBuffer{}, {100, 60, 200, 150}, 10));
    EXPECT_FALSE(FindImageInRegion(capture, glyph, {100, 60, 200, 150}, 9));
}

}  // namespace
}  // namespace tarnwick
