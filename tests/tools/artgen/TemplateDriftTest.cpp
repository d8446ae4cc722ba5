#include <gtest/gtest.h>

#include <set>

#include "look/BitmapResources.h"
#include "tools/artgen/PanelArt.h"
#include "tools/artgen/TemplateCutter.h"

namespace tarnwick {
namespace {

// The committed bitmaps are what the generator cuts from the table's art today. When this
// fails, the art changed: run tarnwick-artgen (see tools/artgen/main.cpp) and commit.
// The number of pixels where two pictures differ; -1 when their sizes differ.
std::int32_t DifferingPixels(const PixelBuffer& a, const PixelBuffer& b) {
    if (a.width != b.width || a.height != b.height) {
        return -1;
    }
    std::int32_t differing = 0;
    for (std::int32_t y = 0; y < a.height; ++y) {
        for (std::int32_t x = 0; x < a.width; ++x) {
            const std::uint8_t* p = a.Row(y) + 4 * x;
            const std::uint8_t* q = b.Row(y) + 4 * x;
            differing += p[0] != q[0] || p[1] != q[1] || p[2] != q[2];
        }
    }
    return differing;
}

TEST(TemplateDrift, EmbeddedBitmapsAreTheTablesArt) {
    for (const std::uint16_t id : TemplateIds()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(DifferingPixels(CutTemplate(id), LoadBitmapResource(id)), 0);
    }
    for (const std::uint16_t id : PanelPictureIds()) {
        SCOPED_TRACE(id);
        const PixelBuffer painted = PaintPanelPicture(id);
        EXPECT_GT(painted.width, 0);
        EXPECT_EQ(DifferingPixels(painted, LoadBitmapResource(id)), 0);
    }
}

TEST(TemplateDrift, EveryIdIsCutOnceAndUnknownIdsAreEmpty) {
    const std::set<std::uint16_t> unique(TemplateIds().begin(), TemplateIds().end());
    EXPECT_EQ(unique.size(), TemplateIds().size());
    // 30 glyphs, 12 signatures, the OK picture, 20 digits and the minus, 4 locator pictures.
    EXPECT_EQ(unique.size(), 68u);
    EXPECT_EQ(CutTemplate(1).width, 0);
    EXPECT_EQ(CutTemplate(5200).width, 0);
}

}  // namespace
}  // namespace tarnwick
