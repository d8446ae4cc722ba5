#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "image/CxImageBMP.h"
#include "tests/image/BmpFiles.h"
#include "tests/image/PureColours.h"

namespace tarnwick {
namespace {

using test::BmpFile;
using test::BmpRecipe;
using test::PackedRows;
using test::PureColours;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t Rle8 = 1;
constexpr std::uint32_t Rle4 = 2;
constexpr std::uint32_t BitFields = 3;
constexpr std::uint32_t AlphaBitFields = 6;

// The picture every variant stores: 11 x 3 pixels (rows of 1 and 4 bits end inside a byte),
// of the first `colours` pure colours.
constexpr std::int32_t PictureWidth = 11;
constexpr std::int32_t PictureRows = 3;
std::uint32_t IndexAt(std::int32_t x, std::int32_t y, std::size_t colours) {
    return static_cast<std::uint32_t>(x + 3 * y) % static_cast<std::uint32_t>(colours);
}

// Every pixel of the decoded image, from the top-left, against `expected`.
template <typename Expected>
void ExpectPixels(const CxImage& image, std::int32_t width, std::int32_t rows, Expected expected) {
    ASSERT_EQ(image.Width(), width);
    ASSERT_EQ(image.Height(), rows);
    for (std::int32_t y = 0; y < rows; ++y) {
        for (std::int32_t x = 0; x < width; ++x) {
            const RgbQuad pixel = image.ReadPixel(x, rows - 1 - y);
            ASSERT_EQ(MakeColour(pixel.red, pixel.green, pixel.blue), expected(x, y))
                << "at " << x << "," << y;
        }
    }
}

BmpRecipe Indexed(std::uint32_t headerSize, std::uint16_t bits, std::size_t colours,
                  bool topDown = false) {
    BmpRecipe recipe;
    recipe.headerSize = headerSize;
    recipe.bits = bits;
    recipe.width = PictureWidth;
    recipe.height = topDown ? -PictureRows : PictureRows;
    recipe.palette.assign(PureColours.begin(),
                          PureColours.begin() + static_cast<std::ptrdiff_t>(colours));
    recipe.pixelData = PackedRows(PictureWidth, PictureRows, bits, topDown,
                                  [colours](int x, int y) { return IndexAt(x, y, colours); });
    return recipe;
}

// Pixels as words cut by masks (red, green, blue); the masks are written to the file only
// for the bit-field compressions.
BmpRecipe Masked(std::uint32_t headerSize, std::uint16_t bits, std::uint32_t compression,
                 std::vector<std::uint32_t> masks, bool topDown = false) {
    BmpRecipe recipe;
    recipe.headerSize = headerSize;
    recipe.bits = bits;
    recipe.compression = compression;
    recipe.width = PictureWidth;
    recipe.height = topDown ? -PictureRows : PictureRows;
    recipe.pixelData = PackedRows(PictureWidth, PictureRows, bits, topDown, [&masks](int x, int y) {
        const COLORREF colour = PureColours[IndexAt(x, y, PureColours.size())];
        return (RedOf(colour) != 0 ? masks[0] : 0) | (GreenOf(colour) != 0 ? masks[1] : 0) |
               (BlueOf(colour) != 0 ? masks[2] : 0);
    });
    if (compression != 0) {
        recipe.masks = std::move(masks);
    }
    return recipe;
}

TEST(BmpVariantsTest, ReadsEveryKindCommonToolsWrite) {
    const std::vector<std::uint32_t> k555 = {0x7C00, 0x03E0, 0x001F};
    const std::vector<std::uint32_t> k565 = {0xF800, 0x07E0, 0x001F};
    const std::vector<std::uint32_t> Xrgb = {0x00FF0000, 0x0000FF00, 0x000000FF};
    const std::vector<std::uint32_t> Rgba = {0xFF000000, 0x00FF0000, 0x0000FF00, 0x000000FF};
    struct Case {
        std::string name;
        BmpRecipe recipe;
        std::size_t colours;  // of PureColours in the picture
    };
    BmpRecipe fullTable = Indexed(40, 8, 8);
    fullTable.paletteCountInHeader = false;  // 256 entries, only the first 8 used
    fullTable.palette.resize(256, MakeColour(9, 9, 9));
    BmpRecipe osTwo = Indexed(12, 8, 8);
    osTwo.palette.resize(256, 0);  // the OS/2 header has no count: always the full table
    const Case cases[] = {
        {"1 bit", Indexed(40, 1, 2), 2},
        {"4 bits", Indexed(40, 4, 8), 8},
        {"4 bits, top-down", Indexed(40, 4, 8, true), 8},
        {"8 bits, short colour table", Indexed(40, 8, 8), 8},
        {"8 bits, full colour table", fullTable, 8},
        {"8 bits, OS/2 header", osTwo, 8},
        {"8 bits, version 5 header", Indexed(124, 8, 8), 8},
        {"16 bits 555", Masked(40, 16, 0, k555), 8},
        {"16 bits 565 in bit fields", Masked(40, 16, BitFields, k565), 8},
        {"16 bits 565, version 3 header", Masked(56, 16, BitFields, k565), 8},
        {"16 bits 565, top-down", Masked(40, 16, BitFields, k565, true), 8},
        {"24 bits, OS/2 header", Masked(12, 24, 0, Xrgb), 8},
        {"32 bits", Masked(40, 32, 0, Xrgb), 8},
        {"32 bits RGBA in bit fields, version 5 header", Masked(124, 32, BitFields, Rgba), 8},
        {"32 bits in alpha bit fields", Masked(40, 32, AlphaBitFields, Rgba), 8},
        {"32 bits in bit fields, version 4 header, top-down",
         Masked(108, 32, BitFields, Xrgb, true), 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CxImageBMP image;
        ASSERT_TRUE(image.Decode(BmpFile(c.recipe))) << image.LastError();
        ExpectPixels(image, PictureWidth, PictureRows,
                     [&c](int x, int y) { return PureColours[IndexAt(x, y, c.colours)]; });
    }
}

TEST(BmpVariantsTest, ChannelsOfFewerBitsAreScaledToTheFullRange) {
    // One pixel each: a channel's largest value is 255 and its middle rounds as the bits
    // repeated would (5 bits: 16 -> 132, 6 bits: 32 -> 130).
    struct Case {
        std::vector<std::uint32_t> masks;
        std::uint32_t word;
        COLORREF colour;
    };
    const Case cases[] = {
        {{0xF800, 0x07E0, 0x001F}, 0x8410, MakeColour(132, 130, 132)},
        {{0x7C00, 0x03E0, 0x001F}, 0x7FFF, MakeColour(255, 255, 255)},
        {{0x0F00, 0x00F0, 0x000F}, 0x0F80, MakeColour(255, 136, 0)},  // 4 bits: 8 -> 136
        {{0x7C00, 0x03E0, 0}, 0x7FFF, MakeColour(255, 255, 0)},       // no blue bits at all
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        BmpRecipe recipe;
        recipe.bits = 16;
        recipe.compression = BitFields;
        recipe.width = 1;
        recipe.height = 1;
        recipe.masks = c.masks;
        recipe.pixelData = {static_cast<std::uint8_t>(c.word),
                            static_cast<std::uint8_t>(c.word >> 8), 0, 0};
        CxImageBMP image;
        ASSERT_TRUE(image.Decode(BmpFile(recipe))) << image.LastError();
        ExpectPixels(image, 1, 1, [&c](int, int) { return c.colour; });
    }
}

// Run-length data as an encoder writes it, with the picture it stands for (top row first;
// '.' is a pixel the data skips, which stays black).
struct RleCase {
    std::string name;
    std::uint32_t compression;
    std::int32_t width;
    Bytes data;
    std::vector<std::string> picture;  // letters index "KRGB": black, red, green, blue
};

TEST(BmpVariantsTest, ExpandsRunLengthEncodedRows) {
    const RleCase cases[] = {
        {"RLE8: runs, an absolute run, delta, a run cut at the row's end",
         Rle8,
         6,
         {3, 1, 0, 3, 2, 3, 1, 0, 0, 0,  // bottom: RRR, then G B R given one by one
          2, 2, 0, 2, 2, 0, 2, 3, 0, 0,  // GG, two to the right, BB
          8, 1, 0, 1},                   // eight reds cut to six, end of bitmap
         {"RRRRRR", "GG..BB", "RRRGBR"}},
        {"RLE4: a run of two colours, an absolute run of odd length",
         Rle4,
         5,
         {5, 0x12, 0, 0,              // bottom: R G R G R
          0, 3, 0x31, 0x20, 2, 0x33,  // B R G given one by one, then B B
          0, 1},
         {"BRGBB", "RGRGR"}},
        {"RLE8: a delta up skips a whole row",
         Rle8,
         2,
         {2, 3, 0, 0, 0, 2, 0, 1, 2, 1, 0, 1},  // BB, end of line, delta (0, 1) over a row
         {"RR", "..", "BB"}},
    };
    const std::vector<COLORREF> palette = {MakeColour(0, 0, 0), MakeColour(255, 0, 0),
                                           MakeColour(0, 255, 0), MakeColour(0, 0, 255)};
    for (const RleCase& c : cases) {
        SCOPED_TRACE(c.name);
        BmpRecipe recipe;
        recipe.bits = c.compression == Rle8 ? 8 : 4;
        recipe.compression = c.compression;
        recipe.width = c.width;
        recipe.height = static_cast<std::int32_t>(c.picture.size());
        recipe.palette = palette;
        recipe.pixelData = c.data;
        CxImageBMP image;
        ASSERT_TRUE(image.Decode(BmpFile(recipe))) << image.LastError();
        ExpectPixels(image, c.width, recipe.height, [&](int x, int y) {
            const char letter = c.picture[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            return letter == '.' ? MakeColour(0, 0, 0) : palette[std::string("KRGB").find(letter)];
        });
    }
}

TEST(BmpVariantsTest, DamagedRunLengthDataIsRefused) {
    struct Case {
        std::string name;
        Bytes data;
        std::int32_t height;
        std::string error;
    };
    const Case cases[] = {
        {"no end mark", {2, 1, 0, 0}, 2, "BMP: run-length data ends before its end-of-bitmap mark"},
        {"odd byte at the end",
         {2, 1, 0},
         1,
         "BMP: run-length data ends before its end-of-bitmap mark"},
        {"delta cut", {0, 2, 1}, 1, "BMP: run-length data ends inside a delta"},
        {"absolute run cut", {0, 5, 1, 1}, 1, "BMP: run-length data ends inside an absolute run"},
        {"rows stored top-down",
         {0, 1},
         -1,
         "BMP: run-length encoded rows must be stored bottom-up"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BmpRecipe recipe;
        recipe.bits = 8;
        recipe.compression = Rle8;
        recipe.width = 4;
        recipe.height = c.height;
        recipe.palette = {MakeColour(0, 0, 0), MakeColour(255, 0, 0)};
        recipe.pixelData = c.data;
        CxImageBMP image;
        EXPECT_FALSE(image.Decode(BmpFile(recipe)));
        EXPECT_EQ(image.LastError(), c.error);
        EXPECT_FALSE(image.IsValid());
    }
}

TEST(BmpVariantsTest, IndicesBeyondTheColourTableAreBlack) {
    // Two entries, but the 4-bit rows use index 7: damaged, still drawn, never read beyond.
    BmpRecipe recipe = Indexed(40, 4, 8);
    recipe.palette.resize(2);
    CxImageBMP image;
    ASSERT_TRUE(image.Decode(BmpFile(recipe))) << image.LastError();
    ExpectPixels(image, PictureWidth, PictureRows, [](int x, int y) {
        const std::uint32_t index = IndexAt(x, y, 8);
        return index < 2 ? PureColours[index] : MakeColour(0, 0, 0);
    });
}

}  // namespace
}  // namespace tarnwick
