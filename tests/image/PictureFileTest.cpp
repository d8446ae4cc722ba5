/*
 * Feeds small BMP and PNG files, built by the test helpers, to the loaders and checks the pictures
 * or errors that come out. CExtBitmap reads them from a path or, by resource id, from the override
 * folder, while PictureFile decodes bytes directly. The override folder is set through a free
 * function and not on a bitmap, so the fixture clears it after each test. The last test damages
 * valid files at random and checks the rules that hold whether decoding works or fails.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "image/PictureFile.h"
#include "image/PictureLimits.h"
#include "look/BitmapResources.h"
#include "look/CExtBitmap.h"
#include "tests/image/BmpFiles.h"
#include "tests/image/PngFiles.h"
#include "tests/image/TestImages.h"

namespace tarnwick {
namespace {

using Bytes = std::vector<std::uint8_t>;
using test::PatternBitmap;
using test::PatternColour;

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
    // The stream is a temporary that closes at the end of the statement, so the bytes are written
    // out before a loader opens the file.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// An 8-bit BMP of PatternColour's first row of colours: x within the colour table.
Bytes PaletteBmp(std::int32_t width, std::int32_t height) {
    test::BmpRecipe recipe;
    recipe.bits = 8;
    recipe.width = width;
    recipe.height = height;
    for (std::int32_t x = 0; x < width; ++x) {
        recipe.palette.push_back(PatternColour(x, 0));
    }
    // Each pixel's index is its x, so every row repeats the pattern's first row: pixel (4, 1)
    // shows PatternColour(4, 0).
    recipe.pixelData = test::PackedRows(width, height, 8, false,
                                        [](int x, int) { return static_cast<std::uint32_t>(x); });
    return test::BmpFile(recipe);
}

class PictureFileTest : public testing::Test {
  protected:
    // The body runs before `folder` is destroyed, so the override is cleared while its folder
    // object still exists, and later tests start without one.
    ~PictureFileTest() override { SetBitmapOverrideFolder({}); }

    test::TempFolder folder;
};

TEST_F(PictureFileTest, TheContentNotTheNameTellsTheFormat) {
    WriteFile(folder.Path() / "shot.bmp", test::PngOfPicture(PatternBitmap(6, 4)));
    WriteFile(folder.Path() / "palette.png", PaletteBmp(5, 2));
    WriteFile(folder.Path() / "anim.gif", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0});

    CExtBitmap png;
    ASSERT_TRUE(png.LoadFromFile(folder.Path() / "shot.bmp"));
    EXPECT_EQ(png.GetSize(), (Size{6, 4}));
    EXPECT_EQ(png.PixelAt(5, 3), PatternColour(5, 3));

    CExtBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromFile(folder.Path() / "palette.png"));
    EXPECT_EQ(bmp.GetSize(), (Size{5, 2}));
    EXPECT_EQ(bmp.PixelAt(4, 1), PatternColour(4, 0));

    CExtBitmap gif;
    const Expected<void> loaded = gif.LoadFromFile(folder.Path() / "anim.gif");
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.ErrorText(),
              (folder.Path() / "anim.gif").string() + ": not a BMP or PNG file");
}

TEST_F(PictureFileTest, TheOverrideFolderTakesPngAndEveryBmp) {
    constexpr std::uint16_t PngOnlyId = 40011;  // no embedded bitmap has these ids
    constexpr std::uint16_t BothFormatsId = 40012;
    constexpr std::uint16_t DamagedId = 40013;
    WriteFile(folder.Path() / (std::to_string(PngOnlyId) + ".png"),
              test::PngOfPicture(PatternBitmap(3, 2)));
    WriteFile(folder.Path() / (std::to_string(BothFormatsId) + ".png"),
              test::PngOfPicture(PatternBitmap(9, 9)));
    WriteFile(folder.Path() / (std::to_string(BothFormatsId) + ".bmp"), PaletteBmp(4, 1));
    Bytes damaged = test::PngOfPicture(PatternBitmap(3, 3));
    // Half a PNG still begins with a valid signature, so the failure has to come from decoding and
    // not from telling the format.
    damaged.resize(damaged.size() / 2);
    WriteFile(folder.Path() / (std::to_string(DamagedId) + ".png"), damaged);
    SetBitmapOverrideFolder(folder.Path());

    CExtBitmap png;
    png.LoadFromResource(PngOnlyId);
    EXPECT_EQ(png.GetSize(), (Size{3, 2}));
    EXPECT_EQ(png.PixelAt(2, 1), PatternColour(2, 1));
    CExtBitmap bmpFirst;
    bmpFirst.LoadFromResource(BothFormatsId);
    // The PNG with this id is 9 x 9, so a size of 4 x 1 shows that the BMP was preferred.
    EXPECT_EQ(bmpFirst.GetSize(), (Size{4, 1}));
    EXPECT_EQ(bmpFirst.PixelAt(3, 0), PatternColour(3, 0));
    CExtBitmap missing;
    missing.LoadFromResource(DamagedId);
    EXPECT_EQ(missing.GetSize(), (Size{0, 0}));
}

// Every decoder behind the loader must survive damage anywhere: what it accepts is within
// the picture bounds, what it refuses it explains in one line. Seeded and bounded, so that
// a failure repeats; run it under the sanitizers. Damaged sizes of run-length files are
// accepted up to the bounds (the data cannot tell how many pixels it skips), so some rounds
// allocate large pictures: the round count keeps the run at a few seconds.
TEST_F(PictureFileTest, SurvivesRandomDamageToEveryKind) {
    test::BmpRecipe rle;
    rle.bits = 8;
    rle.compression = 1;
    rle.width = 6;
    rle.height = 3;
    rle.palette = {0, 0xFF, 0xFF00};
    rle.pixelData = {3, 1, 0, 3, 2, 1, 2, 0, 0, 0, 2, 2, 0, 2, 2, 0, 2, 1, 0, 0, 8, 1, 0, 1};
    test::BmpRecipe rle4 = rle;
    rle4.bits = 4;
    rle4.compression = 2;
    test::BmpRecipe masked;
    masked.headerSize = 124;
    masked.bits = 16;
    masked.compression = 3;
    masked.width = 5;
    masked.height = -3;
    masked.masks = {0xF800, 0x07E0, 0x001F};
    masked.pixelData =
        test::PackedRows(5, 3, 16, true, [](int x, int y) { return x * 4099u + y * 77u; });
    test::PngRecipe interlaced;
    interlaced.width = 9;
    interlaced.height = 7;
    interlaced.colourType = 3;
    interlaced.bitDepth = 4;
    interlaced.interlaced = true;
    // The table has four colours, which is why the pixel function below gives (x + y) % 4: the
    // indices stay within 0 to 3.
    interlaced.palette = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    const Bytes valid[] = {
        PaletteBmp(7, 3),
        test::BmpFile(rle),
        test::BmpFile(rle4),
        test::BmpFile(masked),
        test::PngOfPicture(PatternBitmap(8, 5)),
        test::PngFile(interlaced, [](auto x, auto y, auto) { return (x + y) % 4; }),
    };
    std::mt19937 random(20261213);
    auto below = [&random](std::size_t n) {
        // The distribution includes both ends, hence n - 1. n must be at least 1, as 0 would wrap
        // round to the largest size; the calls below pass 4, a file's size or bound, or a size
        // plus one.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    for (int round = 0; round < 3000; ++round) {
        // The six kinds take turns, which gives each of them 500 rounds.
        const Bytes& original = valid[static_cast<std::size_t>(round) % std::size(valid)];
        Bytes file = original;
        const std::size_t damage = 1 + below(4);
        for (std::size_t i = 0; i < damage; ++i) {
            // Mostly the headers, where the sizes live.
            const std::size_t at =
                below(round % 3 == 0 ? file.size() : std::min<std::size_t>(file.size(), 70));
            // The new byte can equal the old one or fall where it does no harm, so a damaged file
            // may still decode; both outcomes are checked below.
            file[at] = static_cast<std::uint8_t>(random());
        }
        // 5 and 6 share no factor, so the cut reaches every kind of file. The new length runs from
        // 0 to the full size, which makes an empty file possible too.
        if (round % 5 == 0) {
            file.resize(below(file.size() + 1));
        }
        PictureFile picture;
        if (picture.Decode(file)) {
            // The sizes are widened to 64 bits first, as the product of two large 32-bit sizes
            // could overflow and pass the comparison.
            EXPECT_LE(std::uint64_t(picture.Width()) * std::uint64_t(picture.Height()),
                      MaxPicturePixels);
        } else {
            EXPECT_FALSE(picture.LastError().empty());
            EXPECT_EQ(picture.LastError().find('\n'), std::string::npos);
            EXPECT_FALSE(picture.IsValid());
        }
    }
}

}  // namespace
}  // namespace tarnwick
