#include <gtest/gtest.h>

#include <set>

#include "capture/BitmapResources.h"
#include "table/TemplateCutter.h"

namespace tarnwick {
namespace {

// The committed bitmaps are what the generator cuts from the table's art today. When this
// fails, the art changed: run tarnwick-artgen (see tools/artgen/main.cpp) and commit.
TEST(TemplateDrift, EmbeddedBitmapsAreTheTablesArt) {
    for (const std::uint16_t id : TemplateIds()) {
        SCOPED_TRACE(id);
        const PixelBuffer cut = CutTemplate(id);
        const PixelBuffer embedded = LoadBitmapResource(id);
        ASSERT_EQ(embedded.width, cut.width);
        ASSERT_EQ(embedded.height, cut.height);
        std::int32_t differing = 0;
        for (std::int32_t y = 0; y < cut.height; ++y) {
            for (std::int32_t x = 0; x < cut.width; ++x) {
                const std::uint8_t* a = cut.Row(y) + 4 * x;
                const std::uint8_t* b = embedded.Row(y) + 4 * x;
                differing += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
            }
        }
        EXPECT_EQ(differing, 0);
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
