/*
 * Checks the bitmap class that screen reading relies on: its memory layout, pixel lookup, template
 * comparison, screen capture, and loading from files and resources. Most images come from a
 * pattern whose colour can be computed for any position, so an expected pixel is stated by its
 * coordinates and a shift by one row or column shows up. Callers count rows from the top while
 * memory starts with the bottom row, and several edge cases follow from that. The capture and load
 * tests use fixtures, one with a simulated screen and one with a temporary folder.
 */
#include "look/CExtBitmap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "image/CxImage.h"
#include "look/BitmapResources.h"
#include "platform/sim/SimDesktop.h"
#include "platform/sim/SimPictureContent.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

using test::PatternBitmap;
using test::PatternColour;

constexpr COLORREF White = 0xFFFFFF;
// A COLORREF keeps red in its lowest byte, so this is red and not blue.
constexpr COLORREF Red = 0x0000FF;

// Callers pass temporaries, so the tests rely on the image staying usable after the buffer is
// gone.
CExtBitmap Attached(const PixelBuffer& bitmap) {
    CExtBitmap image;
    image.Attach(bitmap);
    return image;
}

TEST(CExtBitmapTest, StoresFourBytesPerPixelBlueGreenRedWithTheBottomRowFirst) {
    PixelBuffer bitmap = SolidPicture(2, 2, 0);
    PutPixel(bitmap, 0, 1, MakeColour(0x11, 0x22, 0x33));  // bottom-left
    PutPixel(bitmap, 1, 0, MakeColour(0x44, 0x55, 0x66));  // top-right
    const CExtBitmap image = Attached(bitmap);
    ASSERT_EQ(image.GetSize(), (Size{2, 2}));
    const auto bytes = image.Pixels();
    // Two rows of two pixels at four bytes each. The top row starts at byte 8 and its right pixel
    // at 8 + 4 = 12. This must stop the test on failure, since the lines below index the bytes.
    ASSERT_EQ(bytes.size(), 16u);
    EXPECT_EQ(bytes[0], 0x33);
    EXPECT_EQ(bytes[1], 0x22);
    EXPECT_EQ(bytes[2], 0x11);
    EXPECT_EQ(bytes[12], 0x66);  // last pixel in memory: the top row's right end
    EXPECT_EQ(bytes[14], 0x44);
}

TEST(CExtBitmapTest, PixelAtChecksOnlyThePositionInTheWholeBuffer) {
    const CExtBitmap image = Attached(PatternBitmap(4, 3));
    struct Case {
        std::int32_t x;
        std::int32_t y;
        COLORREF expected;
    };
    // The position is (height - 1 - y) * width + x, and only that sum is checked against the 12
    // pixels. For {4, 1} it is 1 * 4 + 4 = 8, the first pixel of the top row; for {4, 0} it is 12,
    // one past the end. The last row has extreme coordinates, for which the sum does not fit in 32
    // bits and must not wrap back into the buffer.
    const Case cases[] = {
        {0, 0, PatternColour(0, 0)},
        {3, 2, PatternColour(3, 2)},
        {4, 1, PatternColour(0, 0)},   // past the right end: the start of the row above
        {4, 2, PatternColour(0, 1)},   //
        {-1, 0, PatternColour(3, 1)},  // before the left end: the end of the row below
        {4, 0, 0},                     // past the top row's end: outside the buffer
        {-1, 2, 0},                    // before the bottom row's start: outside
        {0, 3, 0},
        {0, -1, 0},
        {-2147483647 - 1, 2147483647, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(image.PixelAt(c.x, c.y), c.expected) << c.x << "," << c.y;
    }
    EXPECT_EQ(CExtBitmap().PixelAt(0, 0), 0u);
}

// A 3 x 2 template of grey (100, 100, 100) with its top-right pixel transparent red, over
// a grey image; one image pixel is changed per case.
TEST(CExtBitmapTest, MatchTemplateAtComparesByDistanceAndSkipsTheTransparentColour) {
    constexpr COLORREF Grey = MakeColour(100, 100, 100);
    PixelBuffer templateBitmap = SolidPicture(3, 2, Grey);
    PutPixel(templateBitmap, 2, 0, Red);
    const CExtBitmap glyph = Attached(templateBitmap);
    struct Case {
        const char* name;
        std::int32_t x;  // image pixel changed, relative to the template's place
        std::int32_t y;
        COLORREF colour;
        double tolerance;
        bool matches;
    };
    // The distance is the length of the colour difference: (3, 4, 0) gives the square root of 9 +
    // 16, which is 5. A distance equal to the tolerance still matches, so 5.0 passes and 4.999
    // fails. The last row differs by 1 in the final pixel, which shows that the comparison gets
    // that far.
    const Case cases[] = {
        {"same colours", 0, 0, Grey, 0.0, true},
        {"distance equal to the tolerance", 1, 1, MakeColour(103, 104, 100), 5.0, true},
        {"distance just above", 1, 1, MakeColour(103, 104, 100), 4.999, false},
        {"under the transparent pixel", 2, 0, MakeColour(0, 255, 0), 0.0, true},
        {"last pixel differs", 2, 1, MakeColour(100, 100, 101), 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PixelBuffer imageBitmap = SolidPicture(8, 6, Grey);
        PutPixel(imageBitmap, 4 + c.x, 3 + c.y, c.colour);
        const CExtBitmap image = Attached(imageBitmap);
        EXPECT_EQ(glyph.MatchTemplateAt(image, 4, 3, Red, c.tolerance), c.matches);
    }
}

TEST(CExtBitmapTest, MatchTemplateAtNeedsOneComparedPixel) {
    const CExtBitmap image = Attached(SolidPicture(4, 4, Red));
    EXPECT_FALSE(CExtBitmap().MatchTemplateAt(image, 0, 0, Red, 128.0));
    EXPECT_FALSE(Attached(SolidPicture(2, 2, Red)).MatchTemplateAt(image, 0, 0, Red, 128.0));
    // One unit off the transparent colour is compared, and it matches the red image.
    const CExtBitmap nearlyRed = Attached(SolidPicture(2, 2, MakeColour(254, 0, 0)));
    EXPECT_TRUE(nearlyRed.MatchTemplateAt(image, 0, 0, Red, 1.0));
    // A missing pixel would read as black, only 254 away and well within 1000. The refusal
    // therefore comes from the image being empty, not from the colours.
    EXPECT_FALSE(nearlyRed.MatchTemplateAt(CExtBitmap(), 0, 0, Red, 1000.0));
}

TEST(CExtBitmapTest, MatchTemplateAtReadsTheImageAsPixelAtDoes) {
    // Placed past the right edge, the template sees the neighbouring row; placed below the
    // image it sees black.
    const CExtBitmap image = Attached(PatternBitmap(5, 4));
    const CExtBitmap piece = Attached(PatternBitmap(2, 2, 0, 1));
    // In an image 5 wide, x = 5 on row 2 is x = 0 on row 1, and on row 3 it is x = 0 on row 2. The
    // template holds exactly that piece of the pattern, starting at (0, 1). One column to the left
    // it no longer fits.
    EXPECT_TRUE(piece.MatchTemplateAt(image, 5, 2, Red, 0.0));
    EXPECT_FALSE(piece.MatchTemplateAt(image, 4, 2, Red, 0.0));
    const CExtBitmap black = Attached(SolidPicture(2, 2, 0));
    EXPECT_TRUE(black.MatchTemplateAt(image, 1, 4, Red, 0.0));
}

class CExtBitmapCaptureTest : public testing::Test {
  protected:
    CExtBitmapCaptureTest() {
        auto page = std::make_shared<SimPictureContent>();
        page->AddPicture(PatternBitmap(800, 600), {0, 0});
        // The page fills the screen from its corner, so the screen pixel at (x, y) has the colour
        // PatternColour(x, y).
        desktop.AddWindow({"page", "Page", {0, 0, 800, 600}}, page);
    }
    SimDesktop desktop{{800, 600}};
};

TEST_F(CExtBitmapCaptureTest, ClampsANegativeCornerToTheScreen) {
    CExtBitmap capture;
    int depth = 0;
    // The part left of and above the screen is cut off, not filled: the result is 100 x 50, not
    // 120 x 60, and its first pixel is screen pixel (0, 0).
    ASSERT_TRUE(capture.CaptureScreenRect(desktop, {-20, -10, 100, 50}, depth));
    EXPECT_EQ(depth, 32);
    EXPECT_EQ(capture.GetSize(), (Size{100, 50}));
    EXPECT_EQ(capture.PixelAt(0, 0), PatternColour(0, 0));
    EXPECT_EQ(capture.PixelAt(99, 49), PatternColour(99, 49));
}

TEST_F(CExtBitmapCaptureTest, RefusesEmptyAndWhollyOffScreenRectangles) {
    // The three rectangles have no width, a bottom above the top, and a place wholly left of the
    // screen. A refusal leaves the caller's depth as it was, hence the -1.
    for (const Rect rect : {Rect{10, 10, 10, 50}, Rect{10, 50, 90, 40}, Rect{-50, 5, -10, 40}}) {
        CExtBitmap capture;
        int depth = -1;
        EXPECT_FALSE(capture.CaptureScreenRect(desktop, rect, depth));
        EXPECT_EQ(depth, -1);
        EXPECT_EQ(capture.GetSize(), (Size{0, 0}));
    }
}

TEST_F(CExtBitmapCaptureTest, PaintsTheMarkerSquareWhiteWhenAsked) {
    CExtBitmap capture;
    int depth = 0;
    ASSERT_TRUE(
        capture.CaptureScreenRect(desktop, {10, 20, 580, 400}, depth, MarkerCover::PaintWhite));
    // The square covers 15 x 15 pixels, and the loops go one pixel further on each side to show
    // that its surroundings keep the screen's colours.
    for (std::int32_t y = 226; y <= 242; ++y) {
        for (std::int32_t x = 499; x <= 515; ++x) {
            const bool inside = x >= 500 && x <= 514 && y >= 227 && y <= 241;
            ASSERT_EQ(capture.PixelAt(x, y), inside ? White : PatternColour(10 + x, 20 + y))
                << x << "," << y;
        }
    }
    // A capture smaller than the square's place gets only the part that fits.
    CExtBitmap small;
    // Only 5 columns and 3 rows of the square fit into 505 x 230. It lies at the same place
    // although this capture starts at another screen corner, so its position counts from the
    // capture and not from the screen.
    ASSERT_TRUE(small.CaptureScreenRect(desktop, {0, 0, 505, 230}, depth, MarkerCover::PaintWhite));
    EXPECT_EQ(small.PixelAt(504, 229), White);
    EXPECT_EQ(small.PixelAt(499, 229), PatternColour(499, 229));
}

class CExtBitmapLoadTest : public testing::Test {
  protected:
    // The override folder is set through a free function and outlasts the test object, so it is
    // cleared here before later tests load resources.
    ~CExtBitmapLoadTest() override { SetBitmapOverrideFolder({}); }

    std::filesystem::path SaveBmp(const std::string& name, const PixelBuffer& bitmap) {
        CxImage image;
        image.CreateFromBitmap(bitmap);
        const std::filesystem::path path = folder.Path() / name;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed save is only
        // recorded and the path is still returned.
        EXPECT_TRUE(image.SaveFile(path, CxImage::FormatBmp)) << image.LastError();
        return path;
    }

    test::TempFolder folder;
};

TEST_F(CExtBitmapLoadTest, LoadsABmpFileAndExplainsAFailure) {
    CExtBitmap image;
    ASSERT_TRUE(image.LoadFromFile(SaveBmp("glyph.bmp", PatternBitmap(7, 5))));
    EXPECT_EQ(image.GetSize(), (Size{7, 5}));
    EXPECT_EQ(image.PixelAt(6, 0), PatternColour(6, 0));

    // The same object is used again on purpose: a failed load must also drop the 7 x 5 picture it
    // held before.
    const Expected<void> missing = image.LoadFromFile(folder.Path() / "missing.bmp");
    ASSERT_FALSE(missing);
    EXPECT_EQ(image.GetSize(), (Size{0, 0}));
    EXPECT_NE(missing.ErrorText().find("missing.bmp"), std::string::npos) << missing.ErrorText();

    std::ofstream(folder.Path() / "text.bmp") << "not a picture";
    const Expected<void> text = image.LoadFromFile(folder.Path() / "text.bmp");
    ASSERT_FALSE(text);
    EXPECT_NE(text.ErrorText().find("not a BMP or PNG file"), std::string::npos)
        << text.ErrorText();
    EXPECT_FALSE(image.LoadFromFile(folder.Path()));  // a folder, not a file
}

TEST_F(CExtBitmapLoadTest, ResourcesComeFromTheOverrideFolderFirst) {
    constexpr std::uint16_t UnusedId = 40001;  // no embedded bitmap has this id
    CExtBitmap missing;
    missing.LoadFromResource(UnusedId);
    EXPECT_EQ(missing.GetSize(), (Size{0, 0}));

    SaveBmp(std::to_string(UnusedId) + ".bmp", PatternBitmap(3, 4));
    SetBitmapOverrideFolder(folder.Path());
    CExtBitmap loaded;
    loaded.LoadFromResource(UnusedId);
    EXPECT_EQ(loaded.GetSize(), (Size{3, 4}));
    EXPECT_EQ(loaded.PixelAt(2, 3), PatternColour(2, 3));

    // A damaged override file does not fall back to anything: the resource is missing.
    std::ofstream(folder.Path() / (std::to_string(UnusedId) + ".bmp")) << "BM damaged";
    // The file is read again on each load, so the damage is noticed at once and the picture loaded
    // before is not kept.
    loaded.LoadFromResource(UnusedId);
    EXPECT_EQ(loaded.GetSize(), (Size{0, 0}));
}

}  // namespace
}  // namespace tarnwick
