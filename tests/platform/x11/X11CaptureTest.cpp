/*
 * Draws known content on a private X server, captures it through X11Desktop and compares the
 * result byte by byte with a picture computed in plain memory. The drawing goes through a separate
 * client connection, so the code under test has no part in producing what it is measured against.
 * The main test runs once with shared memory and once without. A second test starts servers with
 * fewer colours and checks the reported depth and the conversion.
 */
#include <gtest/gtest.h>

#include "tests/platform/x11/XvfbFixture.h"
#include "tests/support/SkipUnlessCi.h"

namespace tarnwick::test {
namespace {

// The colour is a pixel value in the display's own format, 0xRRGGBB on the fixture's display.
struct Fill {
    Rect rect;  // in the window
    std::uint32_t colour;
};

// Paints a window with a background and rectangles, and returns what a capture of the
// window's area must hold, built from the same description without X.
PixelBuffer PaintWindow(XcbTestClient& client, const Rect& where, std::uint32_t background,
                        const std::vector<Fill>& fills) {
    const xcb_window_t window = client.CreateWindow({where, background});
    PixelBuffer expected;
    // The painter below writes three bytes of a pixel and leaves the fourth as Resize made it. The
    // comparison covers all four, so that byte has to match what a capture stores there.
    expected.Resize(where.Width(), where.Height());
    const auto paint = [&](const Rect& rect, std::uint32_t colour) {
        for (std::int32_t y = rect.top; y < rect.bottom; ++y) {
            for (std::int32_t x = rect.left; x < rect.right; ++x) {
                // Captured pixels are blue, green, red in memory: 0x123456 becomes the bytes 56,
                // 34, 12.
                std::uint8_t* pixel = expected.Row(y) + 4 * x;
                pixel[0] = colour & 0xFF;
                pixel[1] = (colour >> 8) & 0xFF;
                pixel[2] = (colour >> 16) & 0xFF;
            }
        }
    };
    paint({0, 0, where.Width(), where.Height()}, background);
    // Each fill goes to the window and to the expected picture in the same order, so where two
    // overlap the later one wins in both.
    for (const Fill& fill : fills) {
        client.FillRect(window, fill.rect, fill.colour);
        paint(fill.rect, fill.colour);
    }
    return expected;
}

// A failed assertion leaves this helper, not the test that called it. The sizes are checked first
// because the loops run over the expected size and would read outside a smaller actual buffer.
void ExpectSamePixels(const PixelBuffer& actual, const PixelBuffer& expected) {
    ASSERT_EQ(actual.width, expected.width);
    ASSERT_EQ(actual.height, expected.height);
    for (std::int32_t y = 0; y < expected.height; ++y) {
        for (std::int32_t x = 0; x < expected.width; ++x) {
            const std::uint8_t* a = actual.Row(y) + 4 * x;
            const std::uint8_t* e = expected.Row(y) + 4 * x;
            ASSERT_TRUE(std::equal(a, a + 4, e)) << "first difference at " << x << ", " << y;
        }
    }
}

// Made for a window of 570 x 380. The white line is its last row and the 0x123456 line its last
// column, so a capture that is one pixel short or shifted fails. They meet at (569, 379), where
// the later one shows. The single pixel has three different channel values, which reveals swapped
// channels.
const std::vector<Fill> Pattern = {
    {{10, 10, 60, 40}, 0xFF0000},   {{70, 10, 120, 40}, 0x00FF00},
    {{130, 10, 180, 40}, 0x0000FF}, {{0, 379, 570, 380}, 0xFFFFFF},
    {{569, 0, 570, 380}, 0x123456}, {{200, 200, 201, 201}, 0xFEDCBA},
};

// The parameter says whether the desktop is opened with shared memory.
class X11CaptureTest : public XvfbFixture, public testing::WithParamInterface<bool> {};

TEST_P(X11CaptureTest, CapturesExactlyWhatWasDrawnAndBlackOffTheScreen) {
    const bool sharedMemory = GetParam();
    Expected<std::unique_ptr<X11Desktop>> opened =
        X11Desktop::Open({server->Display(), sharedMemory});
    ASSERT_TRUE(opened) << opened.ErrorText();
    const std::unique_ptr<X11Desktop> tested = std::move(opened).Value();
    // Checked so that a run that ended up with the other capture method cannot pass for the one
    // the parameter asked for.
    EXPECT_EQ(tested->ActiveCaptureMethod(), sharedMemory ? X11Desktop::CaptureMethod::SharedMemory
                                                          : X11Desktop::CaptureMethod::GetImage);
    EXPECT_EQ(tested->ColourDepth(), 32);
    EXPECT_EQ(tested->ScreenSize(), (Size{1920, 1080}));

    // 870 - 300 = 570 and 580 - 200 = 380, the size Pattern is drawn for.
    const Rect gameArea{300, 200, 870, 580};
    const PixelBuffer expected = PaintWindow(*client, gameArea, 0x336699, Pattern);
    PixelBuffer captured;
    ASSERT_TRUE(tested->CaptureScreen(gameArea, captured));
    ExpectSamePixels(captured, expected);
    // A second capture reuses what the first set up and sees the same.
    ASSERT_TRUE(tested->CaptureScreen(gameArea, captured));
    ExpectSamePixels(captured, expected);

    // Past the bottom-right corner: the window's 20 x 20 corner, black around it.
    PaintWindow(*client, {1900, 1060, 1920, 1080}, 0xFFFFFF, {});
    // The area starts 10 pixels left of and above the window, so the window fills pixels 10 to 29
    // of the 50 x 50 result. The strip before it is the bare root window and must be black; from
    // 30 on, the area is off the screen.
    ASSERT_TRUE(tested->CaptureScreen({1890, 1050, 1940, 1100}, captured));
    PixelBuffer corner;
    corner.Resize(50, 50);
    for (std::int32_t y = 10; y < 30; ++y) {
        // Bytes 40 to 119 are pixels 10 to 29 at four bytes each. The fill also sets their fourth
        // byte, which the inner loop puts back to 0.
        std::fill(corner.Row(y) + 40, corner.Row(y) + 120, 0xFF);
        for (std::int32_t x = 10; x < 30; ++x) {
            corner.Row(y)[4 * x + 3] = 0;
        }
    }
    ExpectSamePixels(captured, corner);

    EXPECT_FALSE(tested->CaptureScreen({5, 5, 5, 10}, captured));
    // 50 is the width left by the corner capture above.
    EXPECT_EQ(captured.width, 50) << "a failed capture leaves the buffer as it was";
}

// Bool() runs the suite with false and true, and the lambda turns these into readable test names.
INSTANTIATE_TEST_SUITE_P(SharedMemoryAndGetImage, X11CaptureTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "SharedMemory" : "GetImage"; });

// Displays of fewer colours report their depth, so that the reader can refuse a palette
// display, and still give a faithful picture where the colours fit.
TEST(X11DepthTest, ReportsTheDisplaysBitsPerPixelAndConvertsHighColour) {
    struct Case {
        const char* screen;
        int bitsPerPixel;
    };
    for (const Case& c : {Case{"640x480x16", 16}, Case{"640x480x8", 8}}) {
        SCOPED_TRACE(c.screen);
        Expected<std::unique_ptr<XvfbServer>> started = XvfbServer::Start(c.screen);
        if (!started) {
            TARNWICK_SKIP_UNLESS_CI("no private X server: " << started.ErrorText());
        }
        // Declared before the desktop and the client, so it is destroyed after them and they close
        // their connections first.
        const std::unique_ptr<XvfbServer> server = std::move(started).Value();
        Expected<std::unique_ptr<X11Desktop>> opened = X11Desktop::Open({server->Display(), true});
        ASSERT_TRUE(opened) << opened.ErrorText();
        const std::unique_ptr<X11Desktop> desktop = std::move(opened).Value();
        EXPECT_EQ(desktop->ColourDepth(), c.bitsPerPixel);
        // The 8-bit display is checked for its reported depth alone.
        if (c.bitsPerPixel == 16) {
            // Pure primaries and grey steps that 5-6-5 bits hold exactly.
            XcbTestClient client(server->Display());
            const Rect area{20, 30, 120, 80};
            // Colours here are raw 16-bit pixels: 0xFFFF is white, and 0xF800 sets just the five
            // red bits.
            const xcb_window_t window = client.CreateWindow({area, 0xFFFF});
            client.FillRect(window, {0, 0, 50, 50}, 0xF800);
            PixelBuffer captured;
            ASSERT_TRUE(desktop->CaptureScreen(area, captured));
            // Pixel (10, 10) lies in the red left half and (60, 10) in the white rest. Full five-
            // and six-bit channels must widen to 255, not to 248 or 252 as a plain shift would
            // give.
            const std::uint8_t* red = captured.Row(10) + 4 * 10;
            const std::uint8_t* white = captured.Row(10) + 4 * 60;
            EXPECT_EQ((std::vector<int>{red[0], red[1], red[2]}), (std::vector<int>{0, 0, 255}));
            EXPECT_EQ((std::vector<int>{white[0], white[1], white[2]}),
                      (std::vector<int>{255, 255, 255}));
        }
    }
}

}  // namespace
}  // namespace tarnwick::test
