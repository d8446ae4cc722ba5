#include "image/PageScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Raster.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

constexpr std::int32_t PageWidth = 61;
constexpr std::int32_t PageHeight = 47;

struct Ratio {
    std::int32_t numerator;
    std::int32_t denominator;
};
constexpr Ratio Scales[] = {{5, 4}, {3, 2}, {7, 4}, {2, 1}};

std::vector<PageScale> AllPlacements(Ratio ratio) {
    std::vector<PageScale> all;
    for (const auto& group : PlacementsOf(ratio.numerator, ratio.denominator)) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

std::string Name(const PageScale& scale) {
    return std::to_string(scale.numerator) + "/" + std::to_string(scale.denominator) + " at " +
           std::to_string(scale.placementX) + "," + std::to_string(scale.placementY);
}

bool SamePixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width != b.width || a.height != b.height) {
        return false;
    }
    for (std::int32_t y = 0; y < a.height; ++y) {
        for (std::int32_t x = 0; x < a.width; ++x) {
            if ((GetPixel(a, x, y) & 0xFFFFFF) != (GetPixel(b, x, y) & 0xFFFFFF)) {
                return false;
            }
        }
    }
    return true;
}

// The page drawn scaled as browsers draw it: a pixel centred on the edge of two blocks shows
// the earlier page pixel in the left and top half of the screen and the later one in the
// rest, as Chromium's rounding changes from one part of the page to the next.
PixelBuffer DrawnAsABrowserDoes(const PixelBuffer& page, const PageScale& scale) {
    const Rect covered = scale.ToScreen(Rect{0, 0, page.width, page.height});
    PixelBuffer screen;
    screen.Resize(covered.right + 3, covered.bottom + 3);
    DrawScaled(page, scale, screen);
    // The later page pixel: that of the last block starting at or before the pixel.
    const auto later = [&](bool vertical) {
        const std::int32_t size = vertical ? screen.height : screen.width;
        std::vector<std::int32_t> shown(static_cast<std::size_t>(size), 0);
        for (std::int32_t k = 0; k < (vertical ? page.height : page.width); ++k) {
            const Point first = scale.ToScreen(Point{k, k});
            for (std::int32_t i = std::max(vertical ? first.y : first.x, 0); i < size; ++i) {
                shown[static_cast<std::size_t>(i)] = k;
            }
        }
        return shown;
    };
    const std::vector<std::int32_t> columns = later(false);
    const std::vector<std::int32_t> rows = later(true);
    for (std::int32_t y = covered.top; y < covered.bottom; ++y) {
        for (std::int32_t x = covered.left; x < covered.right; ++x) {
            if (x >= screen.width / 2 || y >= screen.height / 2) {
                PutPixel(screen, x, y,
                         GetPixel(page, columns[static_cast<std::size_t>(x)],
                                  rows[static_cast<std::size_t>(y)]));
            }
        }
    }
    return screen;
}

TEST(PageScaleTest, EveryPlacementOfTheCommonScalesReadsBackExactly) {
    const PixelBuffer page = test::PatternBitmap(PageWidth, PageHeight);
    for (const Ratio ratio : Scales) {
        for (const PageScale& scale : AllPlacements(ratio)) {
            SCOPED_TRACE(Name(scale));
            const PixelBuffer screen = DrawnAsABrowserDoes(page, scale);
            const Rect whole = {0, 0, PageWidth, PageHeight};
            EXPECT_TRUE(SamePixels(SampleBack(screen, scale, whole), page));
            EXPECT_TRUE(ShowsPageAt(screen, scale, whole));
        }
    }
}

// Whether `read` is `page` moved by at most one pixel each way, inside a one-pixel border: a
// placement one block further reads the same page with coordinates one less, which the
// anchor's place then takes up.
bool ShiftedCopy(const PixelBuffer& read, const PixelBuffer& page) {
    for (std::int32_t dy = -1; dy <= 1; ++dy) {
        for (std::int32_t dx = -1; dx <= 1; ++dx) {
            bool same = true;
            for (std::int32_t y = 1; y + 1 < page.height && same; ++y) {
                for (std::int32_t x = 1; x + 1 < page.width && same; ++x) {
                    same = (GetPixel(read, x, y) & 0xFFFFFF) ==
                           (GetPixel(page, x + dx, y + dy) & 0xFFFFFF);
                }
            }
            if (same) {
                return true;
            }
        }
    }
    return false;
}

// Neighbouring placements may read the same page equally well, as they differ only in how
// the edges are rounded; but a placement that reads some page pixel from its neighbour's
// block must fail the check, or the reader would see a wrong card.
TEST(PageScaleTest, OnlyPlacementsThatReadThePageExactlyPassTheCheck) {
    const PixelBuffer page = test::PatternBitmap(PageWidth, PageHeight);
    const Rect whole = {0, 0, PageWidth, PageHeight};
    for (const Ratio ratio : Scales) {
        const std::vector<PageScale> placements = AllPlacements(ratio);
        for (const PageScale& drawn : placements) {
            const PixelBuffer screen = DrawnAsABrowserDoes(page, drawn);
            std::int32_t refused = 0;
            for (const PageScale& other : placements) {
                const bool exact = ShiftedCopy(SampleBack(screen, other, whole), page);
                const bool passes = ShowsPageAt(screen, other, whole);
                EXPECT_TRUE(exact || !passes)
                    << "drawn " << Name(drawn) << ", read " << Name(other);
                refused += passes ? 0 : 1;
            }
            EXPECT_GT(refused, 0) << Name(drawn);
        }
    }
}

TEST(PageScaleTest, SmoothedPicturesShowThePageAtNoPlacement) {
    // Neighbours far apart in colour, as a filter's blend of them must show.
    PixelBuffer page;
    page.Resize(PageWidth, PageHeight);
    for (std::int32_t y = 0; y < PageHeight; ++y) {
        for (std::int32_t x = 0; x < PageWidth; ++x) {
            PutPixel(page, x, y, test::PatternColour(67 * x, 41 * y));
        }
    }
    for (const Ratio ratio : Scales) {
        PixelBuffer screen = DrawnAsABrowserDoes(page, {ratio.numerator, ratio.denominator});
        // Each pixel half its own colour and half its right neighbour's, as a filter blends.
        for (std::int32_t y = 0; y < screen.height; ++y) {
            for (std::int32_t x = 0; x + 1 < screen.width; ++x) {
                std::uint8_t* pixel = screen.Row(y) + 4 * x;
                for (int channel = 0; channel < 3; ++channel) {
                    pixel[channel] =
                        static_cast<std::uint8_t>((pixel[channel] + pixel[channel + 4]) / 2);
                }
            }
        }
        for (const PageScale& scale : AllPlacements(ratio)) {
            EXPECT_FALSE(ShowsPageAt(screen, scale, {0, 0, PageWidth, PageHeight})) << Name(scale);
        }
    }
}

// The middle pixel is read and clicked: it must lie inside its own block whatever way the
// edges are rounded, and the rectangles must map back to themselves.
TEST(PageScaleTest, MiddlesLieInsideTheirBlocksAndRectanglesMapBack) {
    for (const Ratio ratio : Scales) {
        for (PageScale scale : AllPlacements(ratio)) {
            for (const Point shift : {Point{0, 0}, Point{-37, 1200}}) {
                scale = scale.Shifted(shift);
                SCOPED_TRACE(Name(scale));
                for (std::int32_t k = -20; k < 40; ++k) {
                    const Point middle = scale.MiddleToScreen({k, k});
                    EXPECT_EQ(scale.BlockAt(middle), (Point{k, k}));
                    EXPECT_LE(scale.ToScreen(Point{k, k}).x, middle.x);
                    EXPECT_LT(middle.y, scale.ToScreen(Point{k + 1, k + 1}).y);
                }
                const Rect page = {-3, 5, 50, 31};
                EXPECT_EQ(scale.ToPage(scale.ToScreen(page)), page);
            }
        }
    }
}

// The game area is captured apart from the window: a capture of a page rectangle's blocks
// reads back as that rectangle, also where the capture was cut at the screen's edge.
TEST(PageScaleTest, ACaptureOfPartOfThePageReadsBackThroughItsRelativePlacement) {
    const PixelBuffer page = test::PatternBitmap(PageWidth, PageHeight);
    const Rect part = {7, 9, 40, 30};
    for (const Ratio ratio : Scales) {
        for (const PageScale& scale : AllPlacements(ratio)) {
            SCOPED_TRACE(Name(scale));
            const PixelBuffer screen = DrawnAsABrowserDoes(page, scale);
            const Rect captured = scale.ToScreen(part);
            const PageScale relative = scale.RelativeTo(part.TopLeft());
            const PixelBuffer capture = CutPicture(screen, captured);
            const Rect partInCapture = {0, 0, part.Width(), part.Height()};
            EXPECT_EQ(relative.ToPage({0, 0, capture.width, capture.height}), partInCapture);
            EXPECT_TRUE(
                SamePixels(SampleBack(capture, relative, partInCapture),
                           test::PatternBitmap(part.Width(), part.Height(), part.left, part.top)));
            // Cut by two pixels at the left: those page pixels read as black.
            const PixelBuffer cut = CutPicture(
                screen, {captured.left + 2, captured.top, captured.right, captured.bottom});
            const PixelBuffer read = SampleBack(cut, relative.Shifted({2, 0}), partInCapture);
            EXPECT_EQ(GetPixel(read, 0, 3) & 0xFFFFFF, 0u);
            EXPECT_EQ(GetPixel(read, 2, 3) & 0xFFFFFF,
                      test::PatternColour(part.left + 2, part.top + 3));
        }
    }
}

TEST(PageScaleTest, PercentAndIdentity) {
    EXPECT_EQ((PageScale{5, 4}).Percent(), 125);
    EXPECT_EQ((PageScale{3, 2}).Percent(), 150);
    EXPECT_EQ((PageScale{7, 4}).Percent(), 175);
    EXPECT_EQ((PageScale{2, 1}).Percent(), 200);
    EXPECT_EQ((PageScale{11, 10}).Percent(), 110);
    EXPECT_TRUE(PageScale{}.IsUnit());
    EXPECT_FALSE((PageScale{3, 2}).IsUnit());
    const PixelBuffer page = test::PatternBitmap(20, 10);
    EXPECT_TRUE(SamePixels(SampleBack(page, {}, {3, 2, 13, 9}), test::PatternBitmap(10, 7, 3, 2)));
}

}  // namespace
}  // namespace tarnwick
