/*
 * Builds small PNG files in memory, decodes them with CxImagePNG and compares each pixel with a
 * formula. PngFile asks a case's sample formula for the values to store, and ExpectPixels asks its
 * colour formula for what must come back. The second test starts from one valid file, spoils a
 * fresh copy per case and expects Decode to fail, leaving no valid image and a single line of
 * error text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "image/Colour.h"
#include "image/CxImagePNG.h"
#include "tests/image/PngFiles.h"
#include "tests/image/PureColours.h"

namespace tarnwick {
namespace {

using test::PngFile;
using test::PngRecipe;
using test::PureColours;
using Bytes = std::vector<std::uint8_t>;

// 11 x 9 pixels: every Adam7 pass holds pixels, and rows of 1 and 4 bits end inside a byte.
constexpr std::uint32_t PictureWidth = 11;
constexpr std::uint32_t PictureHeight = 9;

// The sum wraps at 256: (10, 8, 2) gives 230 + 56 + 122 = 408, stored as 152. Neighbouring pixels
// and the channels of one pixel differ, so a shifted row or swapped channels show.
std::uint8_t ByteAt(std::uint32_t x, std::uint32_t y, std::uint32_t channel) {
    return static_cast<std::uint8_t>(x * 23 + y * 7 + channel * 61);
}
std::uint32_t IndexAt(std::uint32_t x, std::uint32_t y) {
    // Stays within 0 to 7, as PureColours has eight entries.
    return (x + 3 * y) % 8;
}
PngRecipe Recipe(std::uint8_t bitDepth, std::uint8_t colourType, bool interlaced = false,
                 Bytes palette = {}, Bytes gamma = {}) {
    PngRecipe recipe;
    recipe.width = PictureWidth;
    recipe.height = PictureHeight;
    recipe.bitDepth = bitDepth;
    recipe.colourType = colourType;
    recipe.interlaced = interlaced;
    recipe.palette = std::move(palette);
    recipe.gamma = std::move(gamma);
    return recipe;
}

// A failed ASSERT leaves only this function, so the caller's loop goes on to its next case.
void ExpectPixels(const CxImage& image, const std::function<COLORREF(int, int)>& expected) {
    ASSERT_EQ(image.Width(), static_cast<std::int32_t>(PictureWidth));
    ASSERT_EQ(image.Height(), static_cast<std::int32_t>(PictureHeight));
    for (std::int32_t y = 0; y < image.Height(); ++y) {
        for (std::int32_t x = 0; x < image.Width(); ++x) {
            // ReadPixel counts rows from the bottom and the formulas from the top, so row 0 is
            // read as row 8.
            const RgbQuad pixel = image.ReadPixel(x, image.Height() - 1 - y);
            ASSERT_EQ(MakeColour(pixel.red, pixel.green, pixel.blue), expected(x, y))
                << "at " << x << "," << y;
        }
    }
}

struct Case {
    std::string name;
    PngRecipe recipe;
    // Gives the stored sample at the file's own bit depth; `expected` gives the 8-bit colour it
    // must decode to.
    std::function<std::uint32_t(std::uint32_t, std::uint32_t, std::uint32_t)> sample;
    std::function<COLORREF(int, int)> expected;
};

TEST(PngDecodeTest, ReadsEveryColourTypeAndDepthAsStored) {
    auto rgb = [](std::uint32_t x, std::uint32_t y, std::uint32_t c) -> std::uint32_t {
        return c < 3 ? ByteAt(x, y, c) : 255 - 20 * x;  // a fourth channel is alpha
    };
    auto rgbColour = [](int x, int y) {
        return MakeColour(ByteAt(x, y, 0), ByteAt(x, y, 1), ByteAt(x, y, 2));
    };
    auto grey = [](std::uint32_t x, std::uint32_t y, std::uint32_t c) -> std::uint32_t {
        return c == 0 ? ByteAt(x, y, 0) : 7 * x;
    };
    auto greyColour = [](int x, int y) {
        const std::uint8_t g = ByteAt(x, y, 0);
        return MakeColour(g, g, g);
    };
    auto indexed = [](std::uint32_t x, std::uint32_t y, std::uint32_t) { return IndexAt(x, y); };
    auto indexedColour = [](int x, int y) { return PureColours[IndexAt(x, y)]; };
    Bytes palette;
    for (const COLORREF colour : PureColours) {
        palette.insert(palette.end(), {RedOf(colour), GreenOf(colour), BlueOf(colour)});
    }
    // Multiplying by 257 repeats a byte in both halves of a 16-bit sample (152 becomes 0x9898), so
    // dropping the low byte and rescaling both give 152 back. In the 1-bit case sample 1 must
    // widen to 255.
    const Case cases[] = {
        {"RGB", Recipe(8, 2), rgb, rgbColour},
        {"RGB, interlaced", Recipe(8, 2, true), rgb, rgbColour},
        {"RGBA: alpha is dropped", Recipe(8, 6), rgb, rgbColour},
        {"RGB of 16 bits", Recipe(16, 2),
         [](std::uint32_t x, std::uint32_t y, std::uint32_t c) { return ByteAt(x, y, c) * 257u; },
         rgbColour},
        {"grey", Recipe(8, 0), grey, greyColour},
        {"grey and alpha, interlaced", Recipe(8, 4, true), grey, greyColour},
        {"grey of 16 bits", Recipe(16, 0),
         [](std::uint32_t x, std::uint32_t y, std::uint32_t) { return ByteAt(x, y, 0) * 257u; },
         greyColour},
        {"grey of 1 bit", Recipe(1, 0),
         [](std::uint32_t x, std::uint32_t y, std::uint32_t) { return (x + y) % 2; },
         [](int x, int y) { return (x + y) % 2 == 0 ? MakeColour(0, 0, 0) : PureColours[1]; }},
        {"grey of 4 bits", Recipe(4, 0),
         [](std::uint32_t x, std::uint32_t y, std::uint32_t) { return (x + 2 * y) % 16; },
         [](int x, int y) {
             // Grey of 4 bits widens by 17, which takes 1 to 17 and 15 to 255.
             const auto g = static_cast<std::uint8_t>((x + 2 * y) % 16 * 17);
             return MakeColour(g, g, g);
         }},
        {"palette of 4 bits", Recipe(4, 3, false, palette), indexed, indexedColour},
        {"palette of 8 bits, interlaced", Recipe(8, 3, true, palette), indexed, indexedColour},
        // A gamma of 1.0 would brighten every colour if the values were converted.
        {"RGB with a gamma chunk", Recipe(8, 2, false, {}, {0, 1, 0x86, 0xA0}), rgb, rgbColour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CxImagePNG image;
        ASSERT_TRUE(image.Decode(PngFile(c.recipe, c.sample))) << image.LastError();
        ExpectPixels(image, c.expected);
    }
}

// Sets the header's size and mends its checksum, so that only the size is wrong.
void SetSize(Bytes& file, std::uint32_t width, std::uint32_t height) {
    Bytes fields;
    test::PutBe32(fields, width);
    test::PutBe32(fields, height);
    // The size fields start at byte 16, after the 8-byte signature and the chunk's 4-byte length
    // and 4-byte type.
    std::copy(fields.begin(), fields.end(), file.begin() + 16);
    Bytes crc;
    // The checksum covers the type and 13 data bytes, 17 from byte 12, and is stored right behind
    // them at byte 29. It has to be computed after the new size is in place.
    test::PutBe32(crc, static_cast<std::uint32_t>(crc32(0, file.data() + 12, 17)));
    std::copy(crc.begin(), crc.end(), file.begin() + 29);
}

TEST(PngDecodeTest, DamagedFilesAreRefusedWithOneLine) {
    struct Damage {
        std::string name;
        std::function<void(Bytes&)> spoil;
        std::string error;  // empty: libpng's own words, checked for form only
    };
    // Byte 20 belongs to the height and changes without its checksum. The file's last 16 bytes are
    // the IEND chunk (12) and the IDAT checksum (4), so cutting 30 also takes 14 bytes of
    // compressed data, and the byte flipped at size - 30 is compressed data too.
    const Damage cases[] = {
        {"no signature", [](Bytes& f) { f[1] = 'Q'; }, "PNG: not a PNG file (no PNG signature)"},
        {"signature only", [](Bytes& f) { f.resize(8); }, "PNG: file ends early"},
        {"header checksum wrong", [](Bytes& f) { f[20] ^= 1; }, ""},
        {"zero width", [](Bytes& f) { SetSize(f, 0, PictureHeight); }, ""},
        {"more pixels than the picture bounds", [](Bytes& f) { SetSize(f, 20000, 2000); },
         "PNG: picture of 20000 x 2000 pixels is larger than the 33554432 pixels allowed"},
        {"taller than the data", [](Bytes& f) { SetSize(f, PictureWidth, PictureHeight + 1); }, ""},
        {"pixel data cut", [](Bytes& f) { f.erase(f.end() - 30, f.end()); }, ""},
        {"pixel data damaged", [](Bytes& f) { f[f.size() - 30] ^= 0x55; }, ""},
    };
    const Bytes valid = PngFile(
        Recipe(8, 2), [](auto x, auto y, auto c) { return std::uint32_t{ByteAt(x, y, c)}; });
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes file = valid;
        c.spoil(file);
        CxImagePNG image;
        EXPECT_FALSE(image.Decode(file));
        EXPECT_FALSE(image.IsValid());
        if (c.error.empty()) {
            // rfind from position 0 can match only at the start, so this tests the prefix; a size
            // above 5 means that text follows it.
            EXPECT_EQ(image.LastError().rfind("PNG: ", 0), 0u) << image.LastError();
            EXPECT_GT(image.LastError().size(), 5u);
            EXPECT_EQ(image.LastError().find('\n'), std::string::npos);
        } else {
            EXPECT_EQ(image.LastError(), c.error);
        }
    }
}

}  // namespace
}  // namespace tarnwick
